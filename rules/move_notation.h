#pragma once
// A move as players write it down: short algebraic notation.

#include <string>

#include "rules/board_state.h"
#include "rules/cls_move.h"

namespace Chess_Usercontrol {

// The move on `board` (the position before it) in short algebraic notation:
// the piece's letter (none for a pawn); the file, the rank or both of the
// square it leaves when another piece of its kind and side could go to the
// same square; "x" for a capture (a pawn's after the file it leaves); the
// square it goes to; "=Q", "=R", "=B" or "=N" for a pawn reaching the last
// rank (a queen when the move names no piece); "+" when it attacks the
// other side's king, "#" when that side then has no legal move. The game
// lets a piece move that leaves its own king attacked, so a pinned twin
// still counts for the file or rank. Empty when no piece stands on CurPos.
std::string ShortAlgebraic(const BoardState& board, const clsMove& move);

}  // namespace Chess_Usercontrol
