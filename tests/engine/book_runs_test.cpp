// The opening book's compact form: hand-worked lines both ways, counts that
// are no run left as they stand, and texts the form cannot carry.

#include "engine/book_runs.h"

#include <gtest/gtest.h>

#include <string>

namespace Chess_Usercontrol {
namespace {

// A line of `key` and then `field` `times` times, a space before each.
std::string Repeated(const std::string& key, const std::string& field, int times) {
  std::string text = key;
  for (int i = 0; i < times; ++i) text += " " + field;
  return text;
}

TEST(BookRuns, PackAndExpandHandWorkedLines) {
  struct Case {
    const char* what;
    std::string plain, packed;
  };
  const Case cases[] = {
      {"no repeats", "k w KQkq - e2e4 d2d4", "k w KQkq - e2e4 d2d4"},
      {"runs of replies", "k w - e2e4 e2e4 e2e4 g1f3 d2d4 d2d4", "k w - e2e4*3 g1f3 d2d4*2"},
      {"a run ends with its line", "k a a\nk a a", "k a*2\nk a*2"},
      {"a CR stays with its field", "k a a\r\nj b b\n", "k a a\r\nj b*2\n"},
      {"empty fields", "k   x", "k *2 x"},
      {"a run too long for one field", Repeated("k", "a", 10001), "k a*9999 a*2"},
      {"empty text", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PackBookRuns(c.plain), c.packed) << c.what;
    EXPECT_EQ(ExpandBookRuns(c.packed), c.plain) << c.what;
  }
}

TEST(BookRuns, CountsThatAreNoRunStayAsTheyStand) {
  for (const char* field : {"a*1", "a*0", "a*02", "a*x", "a*", "a*-3", "a*10000", "a*99999999999", "a*3b"})
    EXPECT_EQ(ExpandBookRuns(std::string("k ") + field), std::string("k ") + field) << field;
  EXPECT_EQ(ExpandBookRuns("k a*b*2"), "k a*b a*b");  // the last '*' starts the count
}

TEST(BookRuns, TextWithAStarCannotBePacked) {
  EXPECT_FALSE(PackBookRuns("k e2e4 e2e4*2"));
  EXPECT_FALSE(PackBookRuns("*"));
}

}  // namespace
}  // namespace Chess_Usercontrol
