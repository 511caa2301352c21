#include "tests/rules/test_boards.h"

#include "rules/fen.h"

namespace Chess_Usercontrol::testing {

BoardState Board(std::string_view placement) {
  BoardState board;
  clsFEN::SetPiecePlacement(board, placement);
  return board;
}

BoardState EmptyBoard() { return Board("8/8/8/8/8/8/8/8"); }

}  // namespace Chess_Usercontrol::testing
