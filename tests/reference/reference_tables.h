#pragma once
// The evaluation's piece values and piece-square tables, typed in again
// from the rules' own tables rather than taken from engine/, so that a
// wrong value in either copy makes the evaluations differ.

#include <cstdint>

#include "rules/types.h"

namespace reference {

// Material: pawn 100, bishop 330, knight 320, rook 500, queen 900; kings
// and unknown kinds carry none.
std::int32_t MaterialOf(std::int32_t type);

// The square term of a piece of kind `type` (1 ... 6) of side `side` on
// (x, y); `endGame` picks the king's table.
std::int32_t PositionValue(std::int32_t type, int x, int y, Chess_Usercontrol::ChessSide side, bool endGame);

}  // namespace reference
