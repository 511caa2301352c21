#pragma once
// Boards for the content tests, written as FEN placements (side 2 in upper
// case, rank 8 first).

#include <string_view>

#include "rules/board_state.h"
#include "rules/fen.h"

namespace content_test {

inline Chess_Usercontrol::BoardState Board(std::string_view placement) {
  Chess_Usercontrol::BoardState board;
  Chess_Usercontrol::clsFEN::SetPiecePlacement(board, placement);
  return board;
}

}  // namespace content_test
