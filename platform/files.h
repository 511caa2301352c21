#pragma once
// Whole-file reading and atomic writing. A write goes to a temporary file
// next to the target, is flushed and closed, and then renamed over the
// target, so a crash at any moment leaves either the old or the new file.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

bool ReadWholeFile(const std::filesystem::path& path, std::string& content, std::string& error);
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::string& error);

// Temporary file name WriteFileAtomically uses for `path`.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

}  // namespace platform
