#include "tools/content/moves_back.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/fen.h"
#include "tests/content/board_text.h"

namespace {

using namespace Chess_Usercontrol;
using namespace chess_content;
using content_test::Board;

std::vector<std::string> Placements(const std::vector<BoardState>& boards) {
  std::vector<std::string> texts;
  for (const BoardState& b : boards) texts.push_back(clsFEN::GetPiecePlacementString(b));
  std::sort(texts.begin(), texts.end());
  return texts;
}

TEST(BoardsOneMoveBack, TakesEachPieceBackAlongItsOwnWayOfMoving) {
  struct Case {
    const char* placement;
    ChessSide mover;
    std::size_t count;
    const char* oneOfThem;  // one of the earlier boards
  } cases[] = {
      // Side 2's rook: seven squares up the a-file, three along the first
      // rank to its king; the king: five empty squares around it.
      {"7k/8/8/8/8/8/8/R3K3", White, 15, "R6k/8/8/8/8/8/8/4K3/"},
      // Side 1's pawns move toward rank 1: one square back, or two to rank 7;
      // its king in the corner from three squares.
      {"7k/8/8/4p3/8/8/8/4K3", Black, 2 + 3, "7k/4p3/8/8/8/8/8/4K3/"},
      // Side 2's pawn on its fourth rank came from its second or third; a
      // pawn on rank 3 from rank 2 only; a pawn on rank 2 from nowhere.
      {"7k/8/8/8/3P4/8/8/K7", White, 2 + 3, "7k/8/8/8/8/8/3P4/K7/"},
      {"7k/8/8/8/8/3P4/8/K7", White, 1 + 3, "7k/8/8/8/8/8/3P4/K7/"},
      {"7k/8/8/8/8/8/3P4/K7", White, 3, "7k/8/8/8/8/8/K2P4/8/"},
      // A knight in a corner, and a bishop hemmed in by its own pawn, which
      // cannot have come from the first rank.
      {"k7/8/8/8/8/8/8/7N", White, 2, "k7/8/8/8/8/6N1/8/8/"},
      {"k7/8/8/8/8/8/6P1/7B", White, 0, ""},
      // On a fuller board: a pawn with a knight of the other side behind it
      // has no way back; the bishop's diagonals end at its own rook and
      // pawn; the rook goes back up its whole file but along the rank only
      // to its king.
      {"4k3/8/8/8/3P4/3n4/1B6/R3K3", White, 0 + 3 + 10 + 5, "R3k3/8/8/8/3P4/3n4/1B6/4K3/"},
      // A pawn's two squares back onto a piece of its own side: only the one
      // square.
      {"4k3/8/8/8/3P4/8/3N4/4K3", White, 1 + 6 + 4, "4k3/8/8/8/8/3P4/3N4/4K3/"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> earlier = Placements(BoardsOneMoveBack(Board(c.placement), c.mover));
    EXPECT_EQ(earlier.size(), c.count) << c.placement;
    if (c.count > 0) {
      EXPECT_TRUE(std::binary_search(earlier.begin(), earlier.end(), std::string(c.oneOfThem))) << c.placement;
    }
  }
}

TEST(BoardsOneCaptureBack, PutsBackWhatTheMoveTook) {
  struct Case {
    const char* placement;
    ChessSide mover;
    std::vector<ChessPieceType> taken;
    std::size_t count;
    const char* oneOfThem;
  } cases[] = {
      // Side 1's pawn took diagonally from its fifth rank; its king took on
      // h8 from the three squares around.
      {"7k/8/8/8/4p3/8/8/K7", Black, {ChessPieceType::Knight}, 2 + 3, "7k/8/8/3p4/4N3/8/8/K7/"},
      // Two kinds taken, each put back; no pawn on the first rank.
      {"7k/8/8/8/8/8/8/R3K3", White, {ChessPieceType::Queen, ChessPieceType::Pawn}, 10 + 5, "R6k/8/8/8/8/8/8/q3K3/"},
      // A pawn on its second rank took nothing; the king on a1 took a rook,
      // never a pawn, from a2 or b1.
      {"7k/8/8/8/8/8/1P6/K7", White, {ChessPieceType::Rook, ChessPieceType::Pawn}, 2, "7k/8/8/8/8/8/1P6/rK6/"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> earlier = Placements(BoardsOneCaptureBack(Board(c.placement), c.mover, c.taken));
    EXPECT_EQ(earlier.size(), c.count) << c.placement;
    EXPECT_TRUE(std::binary_search(earlier.begin(), earlier.end(), std::string(c.oneOfThem))) << c.placement;
  }
}

}  // namespace
