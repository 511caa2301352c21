#pragma once
// Positions one move before a board: where a piece of one side stood before
// its last move, and what it may have taken. Puzzles found in play have
// neighbours of this kind that are puzzles too, often with a longer or a
// sharper line, or with less material for the winning side.

#include <span>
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

// The same for a move that captured without promoting: the piece taken back
// as above (a pawn diagonally), and a piece of the other side of one of
// `taken` put back on the square it was taken on (a pawn never on the first
// or last rank).
std::vector<Chess_Usercontrol::BoardState> BoardsOneCaptureBack(
    const Chess_Usercontrol::BoardState& board, Chess_Usercontrol::ChessSide mover,
    std::span<const Chess_Usercontrol::ChessPieceType> taken);

}  // namespace chess_content
