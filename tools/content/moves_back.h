#pragma once
// Positions one move before a board: where a piece of one side stood before
// its last move. Puzzles found in play have neighbours of this kind that are
// puzzles too, often with a longer or a sharper line.

#include <vector>

#include "rules/board_state.h"
#include "rules/types.h"

namespace chess_content {

// Every board from which `mover` reaches `board` with one move that neither
// captures nor promotes: a piece taken back along its own way of moving to
// an empty square, a pawn one square back, or two to its starting rank.
// Whether the earlier board is a position of a real game is the caller's to
// judge.
std::vector<Chess_Usercontrol::BoardState> BoardsOneMoveBack(const Chess_Usercontrol::BoardState& board,
                                                             Chess_Usercontrol::ChessSide mover);

}  // namespace chess_content
