#include "tools/content/puzzle_checks.h"

#include <gtest/gtest.h>

namespace {

using chess_content::LadderChecks;

// Side 2's king on a1, side 1's king on c2 and rook on h8. Side 1 first:
// the rook mates on a8, and side 1 has 20 legal moves (the king 6, b1 and b2
// being next to side 2's; the rook 14). Side 2 first: its one move is to
// a2, then the rook mates on a8 again, out of 19 moves (the king 5: b3 is
// next to a2 too).
constexpr const char* kMateInOne = "0-7-0-5;1-5-1-5;1-0-7-3;";

TEST(LadderChecks, EveryMoveOfThePlayerAlongTheLineBothWays) {
  const std::vector<chess_content::PuzzleCheck> checks = LadderChecks({"not a record", kMateInOne});
  EXPECT_EQ(checks.size(), 20u + 19u);
  for (const chess_content::PuzzleCheck& c : checks) {
    EXPECT_EQ(c.level, 1);
    EXPECT_EQ(c.movesLeft, 1);
  }
  const chess_content::CheckTimes times = chess_content::TimeChecks(checks);
  EXPECT_EQ(times.checks, checks.size());
  EXPECT_EQ(times.searched, 0u);
}

}  // namespace
