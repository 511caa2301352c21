// The clock's texts, the grades of a solved puzzle and the time bar.
#include <gtest/gtest.h>

#include "game/time_text.h"

namespace game {
namespace {

TEST(ClockText, MinutesAndSecondsTwoDigitsEachAndMoreMinutesWhenNeeded) {
  const std::pair<int, const char*> cases[] = {{0, "00:00"}, {75, "01:15"}, {3600, "60:00"}, {6000, "100:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatMinutesSeconds(seconds), text) << seconds;
}

TEST(PuzzleGrade, StarsFallAtTwoAndThreeTimesTheUnit) {
  const std::pair<int, int> cases[] = {{0, 3}, {359, 3}, {360, 2}, {539, 2}, {540, 1}, {100000, 1}};
  for (const auto& [seconds, stars] : cases) EXPECT_EQ(PuzzleStars(seconds, 180), stars) << seconds;
}

TEST(TimeBar, DrainsOverThreeUnitsAndStaysEmpty) {
  EXPECT_FLOAT_EQ(TimeBarFill(0, 180, 3), 1);
  EXPECT_FLOAT_EQ(TimeBarFill(270, 180, 3), 0.5f);
  EXPECT_FLOAT_EQ(TimeBarFill(540, 180, 3), 0);
  EXPECT_FLOAT_EQ(TimeBarFill(900, 180, 3), 0);
}

// A grade capped below three stars holds the bar where that grade begins:
// at the three-star mark (a third full) for two, empty for one or none.
TEST(TimeBar, NeverShowsMoreThanTheGradeCanStillBe) {
  struct Case {
    int seconds, maxStars;
    float fill;
  };
  const Case cases[] = {{0, 2, 1.0f / 3}, {270, 2, 1.0f / 3}, {450, 2, 1.0f / 6}, {0, 1, 0}, {100, 0, 0}, {540, 2, 0}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(TimeBarFill(c.seconds, 180, c.maxStars), c.fill) << c.seconds << " s, at most " << c.maxStars;
}

}  // namespace
}  // namespace game
