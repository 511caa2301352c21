#include <gtest/gtest.h>

#include "rules/move_notation.h"
#include "tests/rules/test_boards.h"

namespace Chess_Usercontrol {
namespace {

using testing::Board;

// Each expected text worked out by hand on the position before the move.
struct Case {
  const char* placement;
  const char* move;  // coordinate text, E7E8=Q
  const char* written;
};

const Case kCases[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "E2E4", "e4"},
    {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", "E7E5", "e5"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "G1F3", "Nf3"},
    {"4k3/8/8/8/8/8/8/4K3", "E1D2", "Kd2"},
    // Captures: a pawn's after the file it leaves.
    {"rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR", "E4D5", "exd5"},
    {"rnbqkbnr/pppp1ppp/8/4p3/8/5N2/PPPP1PPP/RNBQKB1R", "F3E5", "Nxe5"},
    // A twin reaching the same square: the file, else the rank, else both.
    {"4k3/8/8/8/8/8/8/1N2KN2", "F1D2", "Nfd2"},
    {"4k3/8/8/8/8/8/4K3/R6R", "A1D1", "Rad1"},
    {"4k3/8/8/R7/8/8/4K3/R7", "A1A3", "R1a3"},
    {"7k/8/8/8/8/Q7/8/Q1Q4K", "A1B2", "Qa1b2+"},
    // The knight on c3 is pinned to its king, yet may move in this game.
    {"4k3/8/8/b7/8/2N5/8/4K1N1", "G1E2", "Nge2"},
    // Promotions, of either side; a queen when the move names no piece.
    {"8/4P3/8/8/8/8/8/k3K3", "E7E8=Q", "e8=Q"},
    {"8/4P3/8/8/8/8/8/k3K3", "E7E8=N", "e8=N"},
    {"8/4P3/8/8/8/8/8/k3K3", "E7E8", "e8=Q"},
    {"k2r4/4P3/8/8/8/8/8/4K3", "E7D8=Q", "exd8=Q+"},
    {"4k3/8/8/8/8/8/1p6/4K3", "B2B1=Q", "b1=Q+"},
    // Checkmate; and the capture of a king, after which nothing is attacked.
    {"rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR", "D8H4", "Qh4#"},
    {"4k3/8/8/8/8/8/8/K3R3", "E1E8", "Rxe8"},
    // No piece to move.
    {"4k3/8/8/8/8/8/8/4K3", "D4D5", ""},
};

TEST(ShortAlgebraic, WritesMovesAsPlayersDo) {
  for (const Case& c : kCases)
    EXPECT_EQ(ShortAlgebraic(Board(c.placement), clsMove(c.move)), c.written) << c.placement << " " << c.move;
}

TEST(ShortAlgebraic, MovesOffTheBoardWriteNothing) {
  const BoardState board = Board("4k3/8/8/8/8/8/8/4K3");
  EXPECT_EQ(ShortAlgebraic(board, clsMove(BoardPoint(5, 1), BoardPoint(5, 0))), "");
  EXPECT_EQ(ShortAlgebraic(board, clsMove{}), "");
}

}  // namespace
}  // namespace Chess_Usercontrol
