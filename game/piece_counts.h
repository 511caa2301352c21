#pragma once
// What the counters beside the board tell: the pieces each side has lost
// from a full set, and how far one side is ahead in material.

#include <array>

#include "rules/board_state.h"
#include "rules/types.h"

namespace game {

// By kind: pawn, bishop, knight, rook, queen (kings are not counted).
using KindCounts = std::array<int, 5>;

// The pieces of `side` missing from a full set (8 pawns, 2 bishops, 2
// knights, 2 rooks, 1 queen), none below 0. `promotedInto` counts the
// side's pawns that became each kind during the match: such a pawn was not
// taken, and the piece it became is not one of the set's.
KindCounts MissingPieces(const Chess_Usercontrol::BoardState& board, Chess_Usercontrol::ChessSide side,
                         const KindCounts& promotedInto);

// The side's material on the board: pawn 1, bishop and knight 3, rook 5, queen 9.
int Material(const Chess_Usercontrol::BoardState& board, Chess_Usercontrol::ChessSide side);

}  // namespace game
