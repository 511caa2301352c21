// Number texts: the C functions' versions (the web build's) agree with the
// standard <charconv> ones the native build uses.

#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Each text goes through both parsers, which must agree on acceptance and, when accepted, on the
// exact value. The whole text has to be a number, so leading or trailing spaces, a plus sign and
// units are refused.
TEST(NumberText, BothVersionsReadTheSameTexts) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"0", true},      {"-0", true},     {"360", true},     {"-12.5", true},  {"0.1", true},
      {"1e3", true},    {"2.5E-4", true}, {"1e400", false},  {"", false},      {" 1", false},
      {"+1", false},    {"1 ", false},    {"0x10", false},   {"1.5.2", false}, {"abc", false},
      {"12px", false},  {"-", false},     {".5", true},
  };
  for (const Case& c : cases) {
    double standard = -7, fallback = -7;
    const bool standardOk = platform::ParseNumber(c.text, standard);
    const bool fallbackOk = platform::c_functions::ParseNumber(c.text, fallback);
    // Out-of-range texts: from_chars refuses them, strtod gives infinity;
    // every caller refuses a number that is not finite.
    const bool usable = fallbackOk && std::isfinite(fallback);
    EXPECT_EQ(standardOk && std::isfinite(standard), c.ok) << c.text;
    EXPECT_EQ(usable, c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(standard, fallback) << c.text;
    }
  }
  float f = 0;
  EXPECT_TRUE(platform::c_functions::ParseNumber("0.75", f));
  // 0.75 is exact in binary, so plain equality holds.
  EXPECT_EQ(f, 0.75f);
  EXPECT_FALSE(platform::c_functions::ParseNumber("0.75f", f));
}

TEST(NumberText, BothVersionsWriteTheShortestTextThatReadsBack) {
  // Includes values that are hard to print: both zeros, the largest and smallest doubles, and 0.5
  // + 1e-16, which rounds to the next double above 0.5 and needs 16 digits.
  const double numbers[] = {0,       -0.0,   1,     -1,         0.1,         1.0 / 3,   720,        1e21,
                            1e15,    123456789.125, 2.5e-7, 1e-300, 0.5 + 1e-16, 0.001, 1234.5678,
                            std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()};
  for (const double n : numbers) {
    const std::string fallback = platform::c_functions::FormatNumber(n);
    // Comparing the texts also covers the sign of -0.0, which the numeric comparison below cannot
    // see because -0.0 == 0.
    EXPECT_EQ(fallback, platform::FormatNumber(n));
    double back = 0;
    ASSERT_TRUE(platform::ParseNumber(fallback, back)) << fallback;
    EXPECT_EQ(back, n) << fallback;
  }
}

}  // namespace
