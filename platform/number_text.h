#pragma once
// Floating-point numbers to and from text, independent of the locale: the
// standard <charconv> where the library has it for floating point, else
// the C functions under the "C" locale the program keeps (libc++ 13, the
// web build's, converts integers only).

#include <string>
#include <string_view>

namespace platform {

// The whole of `text` as a number (no spaces, no '+', no hex).
bool ParseNumber(std::string_view text, double& out);
bool ParseNumber(std::string_view text, float& out);

// The shortest text that reads back as `n`.
std::string FormatNumber(double n);

// The C functions' versions, which the above use without <charconv>.
namespace c_functions {
bool ParseNumber(std::string_view text, double& out);
bool ParseNumber(std::string_view text, float& out);
std::string FormatNumber(double n);
}  // namespace c_functions

}  // namespace platform
