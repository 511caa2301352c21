#include "tools/content/puzzle_measures.h"

#include <gtest/gtest.h>

#include "rules/fen.h"
#include "tests/content/board_text.h"

namespace {

using namespace Chess_Usercontrol;
using namespace chess_content;
using content_test::Board;

TEST(MeasurePuzzle, CountsMaterialKeysAndTheRepliesAfterTheStoredDefence) {
  // Side 1: rook, bishop and two pawns against two pawns; mate in three both ways.
  const PuzzleMeasures m = MeasurePuzzle(Board("8/8/6pp/1b6/5k2/5P2/r6P/7K"));
  ASSERT_EQ(m.verdict.problem, "");
  EXPECT_EQ(m.verdict.moves, 3);
  EXPECT_EQ(m.materialLead, 8);
  EXPECT_FALSE(m.side2HasQueenOrRook);
  EXPECT_EQ(m.keys, 2);
  EXPECT_EQ(m.defence.Text(), "h1g1");
  EXPECT_EQ(m.replies, 1);
  EXPECT_GE(m.difficulty, 30.0);
  EXPECT_LT(m.difficulty, 40.0);
  EXPECT_GT(m.work, 0u);
}

TEST(MeasurePuzzle, DifficultyRisesWithTheMovesNeeded) {
  const double one = MeasurePuzzle(Board("8/5ppp/2k5/1p6/1K3P2/7r/r7/8")).difficulty;
  const double three = MeasurePuzzle(Board("8/8/6pp/1b6/5k2/5P2/r6P/7K")).difficulty;
  const double four = MeasurePuzzle(Board("8/8/4kb2/3q4/6p1/8/4K3/8")).difficulty;
  EXPECT_LT(one, three);
  EXPECT_LT(three, four);
}

TEST(MeasurePuzzle, NamesThePromotionAndTheQuietKeyOfTheLine) {
  const PuzzleMeasures m = MeasurePuzzle(Board("6K1/8/5q2/8/4k3/8/5p2/8"));
  EXPECT_TRUE(m.quietKey);
  EXPECT_NE(m.themes.find("quiet"), std::string::npos) << m.themes;
  EXPECT_NE(m.themes.find("promotion"), std::string::npos) << m.themes;
}

TEST(MeasurePuzzle, NamesAQueenLeftToALesserPieceAndAMateOnTheBackRank) {
  struct Case {
    const char* board;
    const char* theme;
  } cases[] = {
      // On the way side 1's queen is left where side 2 may take it, not with its queen.
      {"1rk5/6p1/b1p4p/p7/3P2PQ/bPN2q1P/P1Pp4/RK6", "queen-sacrifice"},
      // Side 2's king mated on its first rank, its own pawns in front of it.
      {"4k3/ppr1pr1p/5p1b/3Q4/7B/P7/RPp2P1P/K7", "back-rank"},
  };
  for (const Case& c : cases) {
    const PuzzleMeasures m = MeasurePuzzle(Board(c.board));
    ASSERT_EQ(m.verdict.problem, "") << c.board;
    EXPECT_NE(m.themes.find(c.theme), std::string::npos) << c.board << ": " << m.themes;
  }
}

TEST(MeasurePuzzle, LeavesARefusedBoardUnmeasured) {
  const PuzzleMeasures m = MeasurePuzzle(Board("8/8/8/8/8/8/8/k6K"));
  EXPECT_EQ(m.verdict.problem, "side 1 to move has no forced mate within 5");
  EXPECT_EQ(m.keys, 0);
  EXPECT_EQ(m.themes, "");
}

TEST(SwapSides, GivesTheSameMateToTheOtherSide) {
  const BoardState board = Board("8/8/6pp/1b6/5k2/5P2/r6P/7K");
  const BoardState swapped = SwapSides(board);
  EXPECT_EQ(clsFEN::GetPiecePlacementString(swapped), "7k/R6p/5p2/5K2/1B6/6PP/8/8/");
  MateSearch search(16);
  EXPECT_EQ(search.MateWithAttackerToMove(swapped, White, 5), 3);
  EXPECT_EQ(search.MateWithDefenderToMove(swapped, White, 5), 3);
  EXPECT_EQ(SwapSides(swapped).cells, board.cells);
}

TEST(Overlap, CountsTheSamePiecesOnTheSameSquaresMirrorImagesIncluded) {
  const BoardState a = Board("8/5ppp/2k5/1p6/1K3P2/7r/r7/8");
  EXPECT_DOUBLE_EQ(Overlap(a, a), 1.0);
  EXPECT_DOUBLE_EQ(Overlap(a, Board("8/ppp5/5k2/6p1/2P3K1/r7/7r/8")), 1.0);
  // Five of the six pieces of the emptier board stand as they do on `a`.
  EXPECT_DOUBLE_EQ(Overlap(a, Board("8/5ppp/8/8/1K6/8/r7/k7")), 5.0 / 6.0);
  EXPECT_DOUBLE_EQ(Overlap(a, SwapSides(a)), 0.0);
}

TEST(RankCorrelationWithOrder, OneForARiseMinusOneForAFall) {
  EXPECT_DOUBLE_EQ(RankCorrelationWithOrder({1, 2, 3, 4}), 1.0);
  EXPECT_DOUBLE_EQ(RankCorrelationWithOrder({4, 3, 2, 1}), -1.0);
  EXPECT_NEAR(RankCorrelationWithOrder({1, 3, 2, 4}), 0.8, 1e-12);
  // Ties share their rank, so a flat stretch counts as neither rise nor fall.
  EXPECT_NEAR(RankCorrelationWithOrder({1, 1, 2, 2}), 0.894427190999916, 1e-12);
}

}  // namespace
