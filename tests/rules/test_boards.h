#pragma once
// Boards for the rules' tests, written as standard FEN placements.

#include <string_view>

#include "rules/board_state.h"

namespace Chess_Usercontrol::testing {

// A framed board from a placement ("4k3/8/.../4K3"); upper case is White.
BoardState Board(std::string_view placement);

// An empty framed board.
BoardState EmptyBoard();

}  // namespace Chess_Usercontrol::testing
