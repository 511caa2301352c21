// The counters beside the board: pieces missing from a full set, a pawn
// that became another piece not among them, and the material lead.
#include "game/piece_counts.h"

#include <gtest/gtest.h>

#include "game/move_history.h"
#include "tests/rules/test_boards.h"

namespace game {
namespace {

using namespace Chess_Usercontrol;
using Chess_Usercontrol::testing::Board;

TEST(PieceCounts, MissingFromAFullSetWithPromotedPawnsNotTaken) {
  struct Case {
    const char* name;
    const char* placement;
    ChessSide side;
    KindCounts promotedInto;
    KindCounts missing;  // pawn, bishop, knight, rook, queen
  };
  const Case cases[] = {
      {"the set-up", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", White, {}, {0, 0, 0, 0, 0}},
      {"a puzzle's rook and king", "4k3/8/8/8/8/8/8/R3K3", White, {}, {8, 2, 2, 1, 1}},
      {"a puzzle's lone king", "4k3/8/8/8/8/8/8/R3K3", Black, {}, {8, 2, 2, 2, 1}},
      {"a pawn that became a second queen", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPP1/RNBQKBNQ", White, {0, 0, 0, 0, 1},
       {0, 0, 0, 1, 0}},
      {"a queen taken, then a pawn that became one", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPP1/RNBQKBNR", White,
       {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}},
      {"a third knight", "rnbqkbnr/1ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNn", Black, {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}},
      // Without the history two queens say only that none is missing.
      {"two queens, history unknown", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPP1/RNBQKBNQ", White, {}, {1, 0, 0, 1, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(MissingPieces(Board(c.placement), c.side, c.promotedInto), c.missing) << c.name;
}

TEST(PieceCounts, MaterialCountsEachPieceByItsValue) {
  const BoardState start = Board("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
  EXPECT_EQ(Material(start, White), 39);
  EXPECT_EQ(Material(start, Black), 39);
  const BoardState puzzle = Board("4k2r/5ppp/8/8/8/8/1Q6/4K1N1");
  EXPECT_EQ(Material(puzzle, White), 12);
  EXPECT_EQ(Material(puzzle, Black), 8);
}

TEST(PieceCounts, PromotionsAreFoundInTheReplayedHistory) {
  // Side 2's pawn of e7 went to e8 and is a queen now; side 1's king moved.
  const std::vector<PlayedTurn> turns = {{true, {5, 7}, {5, 8}, 0, ChessPieceType::Pawn},
                                         {true, {1, 8}, {1, 7}, 0, ChessPieceType::King}};
  const std::vector<Ply> plies = ReplayTurns(Board("4Q3/k7/8/8/8/8/8/4K3"), turns);
  EXPECT_EQ(Promotions(plies, White), (KindCounts{0, 0, 0, 0, 1}));
  EXPECT_EQ(Promotions(plies, Black), (KindCounts{}));
}

}  // namespace
}  // namespace game
