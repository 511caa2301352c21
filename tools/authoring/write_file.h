#pragma once
// Writes a whole file by way of a temporary file beside it, so that a failed
// run never leaves a half-written resource.

#include <string>

namespace authoring {

// Throws std::runtime_error when the file cannot be written.
void WriteFileAtomically(const std::string& path, const std::string& text);

}  // namespace authoring
