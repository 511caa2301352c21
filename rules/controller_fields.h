#pragma once
// The few fields of the running match that the rules read: the position
// texts are written from them, and the match hands its en-passant target to
// the move generators it calls. The game controller provides them; the
// rules never see the rest of it.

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

}  // namespace Chess_Usercontrol
