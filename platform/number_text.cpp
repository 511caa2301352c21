/*
 * Converts numbers to and from text by one of two routes chosen at compile time. Where
 * __cpp_lib_to_chars is defined, the platform functions call <charconv>; otherwise they forward to
 * c_functions, which is compiled in both cases. Both routes accept a text only if the conversion
 * uses it to its last character.
 */
#include "platform/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace platform {

namespace c_functions {
namespace {

// strtod also takes what from_chars refuses: leading spaces, '+' and hex.
bool Plain(std::string_view text) {
  return !text.empty() && text[0] != ' ' && text[0] != '\t' && text[0] != '+' &&
         text.find_first_of("xX") == std::string_view::npos;
}

template <typename T>
bool Parse(std::string_view text, T& out, T (*convert)(const char*, char**)) {
  if (!Plain(text)) return false;
  const std::string copy(text);  // the C functions need the terminating zero
  char* end = nullptr;
  const T value = convert(copy.c_str(), &end);
  // end stops at the first character not converted, so "12x" fails here and leaves out untouched.
  if (end != copy.c_str() + copy.size()) return false;
  out = value;
  return true;
}

}  // namespace

bool ParseNumber(std::string_view text, double& out) { return Parse<double>(text, out, std::strtod); }
bool ParseNumber(std::string_view text, float& out) { return Parse<float>(text, out, std::strtof); }

std::string FormatNumber(double n) {
  if (!std::isfinite(n)) return std::isnan(n) ? "nan" : n < 0 ? "-inf" : "inf";
  // The fewest significant digits that read back, then the shorter of the
  // plain and the scientific form (plain on a tie), as <charconv> does.
  char scientific[32];
  int digits = 1;
  for (; digits < 17; ++digits) {
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, n);
    if (std::strtod(scientific, nullptr) == n) break;
  }
  // Seventeen digits identify any double, so the loop ends there untested; the buffer then still
  // holds the 16-digit try and must be printed again.
  std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, n);
  const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
  // 1500 gives 1.5e+03: two digits, exponent 3, so no decimals and "1500". 0.1 gives 1e-01: one
  // digit, exponent -1, so one decimal.
  const int decimals = std::max(0, digits - 1 - exponent);
  std::string plain(std::size_t(std::snprintf(nullptr, 0, "%.*f", decimals, n)), '\0');
  std::snprintf(plain.data(), plain.size() + 1, "%.*f", decimals, n);
  // 100000 takes six characters against five for 1e+05, so the scientific form wins.
  return plain.size() <= std::strlen(scientific) ? plain : scientific;
}

}  // namespace c_functions

#if defined(__cpp_lib_to_chars)

namespace {
template <typename T>
bool Parse(std::string_view text, T& out) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // A converted prefix is not enough. out may already hold it, as 12 for "12x", so use out only
  // when this returns true.
  return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

bool ParseNumber(std::string_view text, double& out) { return Parse(text, out); }
bool ParseNumber(std::string_view text, float& out) { return Parse(text, out); }

std::string FormatNumber(double n) {
  char buf[32];
  const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, ec == std::errc() ? ptr : buf);
}

#else

bool ParseNumber(std::string_view text, double& out) { return c_functions::ParseNumber(text, out); }
bool ParseNumber(std::string_view text, float& out) { return c_functions::ParseNumber(text, out); }
std::string FormatNumber(double n) { return c_functions::FormatNumber(n); }

#endif

}  // namespace platform
