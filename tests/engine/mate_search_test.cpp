/*
 * Checks the mate search from its parts upwards: first the legal move lists and the playing of a
 * move on a copied board, then the search built on them. Black is the attacker throughout.
 * Distances count the attacker's moves, whoever moves first, and 0 means no mate within the limit
 * passed in. The table of known mates asks for both distances, then plays the suggested move and
 * asks again. The remaining tests cover cancelling, stalemate, promotion and the longest defence.
 */
#include "engine/mate_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/search.h"
#include "engine_fixture.h"
#include "rules/legality.h"
#include "rules/perft.h"

namespace {

using namespace Chess_Usercontrol;
using engine_test::Board;

bool Contains(const std::vector<MateMove>& moves, const std::string& text) {
  return std::any_of(moves.begin(), moves.end(), [&](const MateMove& m) { return m.Text() == text; });
}

// The search's move lists are the rules' legal lists: perft of the rules
// counts each promotion four times, once per piece, as the search does.
TEST(LegalMoves, AreTheRulesLegalMoves) {
  for (const char* placement : {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "6K1/8/8/5r2/7k/8/6p1/8",
                                "8/2P2p1p/1p1k2p1/3P4/7K/8/1r4q1/2b1r3", "r3k2r/8/8/3Pp3/8/8/8/R3K2R"}) {
    // Placement text carries no castling rights and no en passant square, so on the last board
    // neither can add moves to the lists.
    const BoardState board = Board(placement);
    for (ChessSide side : {Black, White})
      EXPECT_EQ(LegalMoves(board, side).size(), Perft(board, side, 1)) << placement << " side " << side;
  }
}

TEST(LegalMoves, NeverCastle) {
  const BoardState board = Board("r3k2r/8/8/8/8/8/8/R3K2R");
  EXPECT_FALSE(Contains(LegalMoves(board, White), "e1g1"));
  EXPECT_FALSE(Contains(LegalMoves(board, Black), "e8c8"));
}

TEST(Apply, PromotesAndCaptures) {
  const BoardState board = Board("6K1/8/8/5r2/7k/8/6p1/7R");
  // The pawn on g2 takes the rook on h1. Apply is told no side, yet the knight must come out Black
  // like the pawn.
  const BoardState after = Apply(board, {7, 2, 8, 1, ChessPieceType::Knight});
  EXPECT_EQ(after.at(8, 1), PieceCode(ChessPieceType::Knight, Black));
  EXPECT_EQ(after.at(7, 2), 0);
}

struct Known {
  const char* placement;
  int playerFirst;    // side 1 to move
  int computerFirst;  // side 2 to move
  // GoogleTest finds this by name and prints the placement for a failing row instead of the
  // struct's raw bytes.
  friend void PrintTo(const Known& k, std::ostream* os) { *os << k.placement; }
};

// Mate distances confirmed by an independent engine, both ways.
class KnownMates : public testing::TestWithParam<Known> {};

TEST_P(KnownMates, SearchFindsTheShortestMateBothWays) {
  const Known& k = GetParam();
  MateSearch search(16);
  const BoardState board = Board(k.placement);
  EXPECT_EQ(search.MateWithAttackerToMove(board, Black, 5), k.playerFirst);
  // White's move first can cost Black a move: the fourth row is mate in 2 with Black to move but
  // in 3 with White to move.
  EXPECT_EQ(search.MateWithDefenderToMove(board, Black, 5), k.computerFirst);
  // One move fewer is not enough.
  EXPECT_EQ(search.MateWithAttackerToMove(board, Black, k.playerFirst - 1), 0);
  // Rows with distance 1 search with a limit of 0 here, which must also answer 0.
  EXPECT_EQ(search.MateWithDefenderToMove(board, Black, k.computerFirst - 1), 0);
  // A first move of the shortest mate leaves a mate one move shorter.
  const std::optional<MateMove> first = search.ShortestMateMove(board, Black, 5);
  ASSERT_TRUE(first);
  const BoardState after = Apply(board, *first);
  // After a mate in one there is no distance left to ask for, so the mate is checked directly: no
  // legal move, and in check.
  if (k.playerFirst == 1)
    EXPECT_TRUE(LegalMoves(after, White).empty() && legality::InCheck(after, White));
  else
    EXPECT_EQ(search.MateWithDefenderToMove(after, Black, 5), k.playerFirst - 1);
  EXPECT_FALSE(search.ShortestMateMove(board, Black, k.playerFirst - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Puzzles, KnownMates,
    testing::Values(Known{"8/5ppp/2k5/1p6/1K3P2/7r/r7/8", 1, 1}, Known{"8/p7/4p1k1/P1P4p/4P1PP/8/7K/5qr1", 1, 2},
                    Known{"6K1/8/8/5r2/7k/8/6p1/8", 2, 2}, Known{"8/5p2/5kp1/7p/7P/5K2/r3r3/8", 2, 3},
                    Known{"8/8/6pp/1b6/5k2/5P2/r6P/7K", 3, 3}, Known{"6K1/8/5q2/8/4k3/8/5p2/8", 3, 3},
                    Known{"8/8/4kb2/3q4/6p1/8/4K3/8", 4, 4}),
    [](const testing::TestParamInfo<Known>& p) {
      // Two rows share the distances 3 and 3, and GoogleTest needs unique names, so the index
      // tells In3And3_4 from In3And3_5.
      return "In" + std::to_string(p.param.playerFirst) + "And" + std::to_string(p.param.computerFirst) + "_" +
             std::to_string(p.index);
    });

TEST(MateSearch, BackRankMateIsOneMoveButWhiteToMoveEscapes) {
  MateSearch search(16);
  const BoardState board = Board("r5k1/5ppp/8/8/8/8/5PPP/6K1");
  EXPECT_EQ(search.MateWithAttackerToMove(board, Black, 3), 1);
  // White can play h2-h3 first, and Ra1+ is then answered by Kh2.
  EXPECT_EQ(search.MateWithDefenderToMove(board, Black, 1), 0);
  const std::vector<MateMove> mates = search.WinningMoves(board, Black, 1);
  ASSERT_EQ(mates.size(), 1u);
  EXPECT_EQ(mates[0].Text(), "a8a1");
}

TEST(MateSearch, ARaisedFlagStopsTheSearch) {
  MateSearch search(16);
  const std::atomic<bool> cancel{true};
  search.CancelWhen(&cancel);
  EXPECT_THROW(search.MateWithAttackerToMove(Board("8/8/4kb2/3q4/6p1/8/4K3/8"), Black, 5), SearchCancelled);
  search.CancelWhen(nullptr);
  // The same object must find the full answer, 4 as in the table above, after its earlier search
  // was cut short by the exception.
  EXPECT_EQ(search.MateWithAttackerToMove(Board("8/8/4kb2/3q4/6p1/8/4K3/8"), Black, 5), 4);
}

TEST(MateSearch, StalemateIsNoMate) {
  MateSearch search(16);
  // Qg3 leaves the king on h1 without a move but not in check.
  const BoardState board = Board("8/8/8/8/6q1/8/5k2/7K");
  const std::vector<MateMove> mates = search.WinningMoves(board, Black, 1);
  EXPECT_TRUE(Contains(mates, "g4g2"));
  EXPECT_FALSE(Contains(mates, "g4g3"));
}

TEST(MateSearch, PromotionThatMates) {
  MateSearch search(16);
  const BoardState board = Board("k7/8/8/8/8/8/p5PP/7K");
  // A queen or rook on a1 checks along the first rank, and White's own pawns shut the king in; a
  // knight there gives no check.
  const std::vector<MateMove> mates = search.WinningMoves(board, Black, 1);
  EXPECT_TRUE(Contains(mates, "a2a1=q"));
  EXPECT_TRUE(Contains(mates, "a2a1=r"));
  EXPECT_FALSE(Contains(mates, "a2a1=n"));
}

TEST(MateSearch, StubbornDefenceLastsLongest) {
  MateSearch search(16);
  const BoardState board = Board("8/5p2/5kp1/7p/7P/5K2/r3r3/8");
  MateMove defence;
  int lasts = 0;
  // The move and its length come back through the last two arguments. The length counts Black's
  // moves, so it is the same 3 once White's defence has been played.
  ASSERT_TRUE(search.StubbornDefence(board, Black, 3, defence, lasts));
  EXPECT_EQ(lasts, 3);
  EXPECT_EQ(search.MateWithAttackerToMove(Apply(board, defence), Black, 5), 3);
}

}  // namespace
