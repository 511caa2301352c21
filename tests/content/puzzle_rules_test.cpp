/*
 * Judges boards as puzzles through a shared MateSearch, expecting either a move count or an exact
 * problem text, and compares the canonical placements of mirrored boards.
 */
#include "tools/content/puzzle_rules.h"

#include <gtest/gtest.h>

#include "tests/content/board_text.h"

namespace {

using namespace Chess_Usercontrol;
using namespace chess_content;
using content_test::Board;

TEST(JudgePuzzle, NamesWhatIsWrong) {
  MateSearch search(16);
  EXPECT_EQ(JudgePuzzle(search, Board("8/8/6pp/1b6/5k2/5P2/r6P/7K")).moves, 3);
  // Side 1 to move mates at once with its rook on a1, but side 2 to move can first make room for
  // its king, so the board fails on the second orientation.
  EXPECT_EQ(JudgePuzzle(search, Board("r5k1/5ppp/8/8/8/8/5PPP/6K1"), 2).problem,
            "side 2 to move escapes a mate within 2");
  EXPECT_EQ(JudgePuzzle(search, Board("8/8/8/8/8/8/8/k6K")).problem, "side 1 to move has no forced mate within 5");
  EXPECT_EQ(JudgePuzzle(search, Board("8/8/8/8/8/8/5PPP/r5K1")).problem, "not exactly one king each");
  EXPECT_EQ(JudgePuzzle(search, Board("k7/8/8/8/8/8/5PPP/r5K1")).problem, "a king is attacked");
  EXPECT_EQ(JudgePuzzle(search, Board("k6p/8/8/8/8/8/5PPP/6K1")).problem, "a pawn on the first or last rank");
}

// The same search object serves both judgements on purpose: entries left by the cut-off run must
// not alter the later full answer.
TEST(JudgePuzzle, RefusesWhatItCannotDecideWithinItsBudgetAndLearnsNothingFalse) {
  MateSearch search(16);
  const BoardState mateInThree = Board("8/8/6pp/1b6/5k2/5P2/r6P/7K");
  const PuzzleVerdict cut = JudgePuzzle(search, mateInThree, MaxPuzzleMoves, 50);
  EXPECT_EQ(cut.problem, "not decided within 50 search nodes");
  EXPECT_EQ(cut.moves, 0);
  // What the search stored before it stopped does not change the answer.
  const PuzzleVerdict full = JudgePuzzle(search, mateInThree);
  EXPECT_EQ(full.problem, "");
  EXPECT_EQ(full.moves, 3);
  // The judgement leaves the search without a limit.
  EXPECT_FALSE(search.WinningMoves(mateInThree, Black, 3).empty());
}

TEST(CanonicalPlacement, SameForMirrorImages) {
  EXPECT_EQ(CanonicalPlacement(Board("8/5ppp/2k5/1p6/1K3P2/7r/r7/8")),
            CanonicalPlacement(Board("8/ppp5/5k2/6p1/2P3K1/r7/7r/8")));
  // Only the rook differs here, on g3 instead of h3, so this is no mirror image.
  EXPECT_NE(CanonicalPlacement(Board("8/5ppp/2k5/1p6/1K3P2/7r/r7/8")),
            CanonicalPlacement(Board("8/5ppp/2k5/1p6/1K3P2/6r1/r7/8")));
}

}  // namespace
