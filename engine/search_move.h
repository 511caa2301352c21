#pragma once
// Between the search's compact moves and the rules' move records.

#include "engine/search.h"
#include "rules/cls_move.h"

namespace Chess_Usercontrol {

inline BoardPoint PointOf(int square) { return {square / 10, square % 10}; }

inline clsMove ToClsMove(const SearchMove& m) {
  clsMove move(PointOf(m.from), PointOf(m.to));
  move.Score = m.score;
  move.PromoteTo = static_cast<ChessPieceType>(m.promoteTo);
  return move;
}

}  // namespace Chess_Usercontrol
