#pragma once
// The few fields of the running match that the rules read: the position
// texts are written from them and the pawn generator reads the en-passant
// target. The game controller provides them; the rules never see the rest
// of it.

#include "rules/board_state.h"
#include "rules/types.h"

namespace Chess_Usercontrol {

struct ControllerFields {
  BoardState _BoardState;
  ChessSide isWhite = Black;  // the side to move
  bool KINGsideCastling = true;
  bool QUEENsideCastling = true;
  bool kingsideCastling = true;
  bool queensideCastling = true;
  BoardPoint _EnPassantPoint;    // written into position texts
  BoardPoint _EnPassantVector2;  // offered to pawns as an en-passant capture
};

// The match whose en-passant target the pawn generator reads; none outside a
// match. Set and read on the thread that runs the game.
void SetRunningController(const ControllerFields* controller);
const ControllerFields* RunningController();

// The running match's en-passant target, or (0, 0) when no match runs.
BoardPoint RunningEnPassantTarget();

}  // namespace Chess_Usercontrol
