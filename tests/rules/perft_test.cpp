#include <gtest/gtest.h>

#include "rules/fen.h"
#include "rules/perft.h"
#include "tests/rules/test_boards.h"

namespace Chess_Usercontrol {
namespace {

struct PerftCase {
  const char* placement;
  ChessSide side;
  int depth;
  std::uint64_t nodes;
};

// Standard chess counts for positions and depths where neither castling nor
// en passant can occur, so the game's rules must reach the same numbers.
TEST(Perft, AgreesWithStandardCounts) {
  const PerftCase cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", White, 1, 20},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", White, 2, 400},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", White, 3, 8902},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", White, 4, 197281},
      {"8/PPP4k/8/8/8/8/4Kppp/8", White, 4, 89363},   // promotions for both sides
      {"8/PPP4k/8/8/8/8/4Kppp/8", Black, 4, 78777},
      {"n1n5/PPPk4/8/8/8/8/4Kppp/5N1N", Black, 4, 182838},  // promotions with captures
      {"4k3/4r3/8/8/8/8/4R3/4K3", White, 5, 136414},  // rooks pinned on the file
      {"3k4/3q4/8/8/8/8/3Q4/3K4", Black, 4, 17853},
      {"8/8/8/8/k2Pp2Q/8/8/3K4", Black, 1, 6},        // the pawn is pinned on the rank
      {"4k3/8/8/8/8/8/3q4/4K3", White, 1, 2},         // in check: take the queen or go to f1
      {"4k3/8/8/8/8/8/8/4K2R", White, 4, 6786},
      {"8/3k4/8/2pPp3/8/8/8/4K3", White, 5, 18390},
      {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8", White, 2, 191},
      {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1", White, 2, 258},
      {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R", White, 3, 59922},
      {"7k/5Q2/6K1/8/8/8/8/8", Black, 1, 0},          // stalemate
  };
  for (const PerftCase& c : cases)
    EXPECT_EQ(Perft(testing::Board(c.placement), c.side, c.depth), c.nodes) << c.placement << " depth " << c.depth;
}

TEST(Perft, StartingPositionAtDepthFiveLacksOnlyTheEnPassantCaptures) {
  // 4,865,609 in standard chess, 258 of them en-passant captures.
  EXPECT_EQ(Perft(testing::Board("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR"), White, 5), 4865609u - 258u);
}

TEST(Perft, DivideSplitsByRootMoveInBoardOrder) {
  const std::vector<PerftLine> lines = Divide(testing::Board("8/P7/8/8/8/8/8/k6K"), White, 1);
  std::vector<std::string> moves;
  for (const PerftLine& l : lines) moves.push_back(l.move);
  EXPECT_EQ(moves, (std::vector<std::string>{"H1G1", "H1H2", "H1G2", "A7A8=Q", "A7A8=R", "A7A8=B", "A7A8=N"}));
  EXPECT_EQ(Perft(testing::Board("8/P7/8/8/8/8/8/k6K"), White, 0), 1u);
}

}  // namespace
}  // namespace Chess_Usercontrol
