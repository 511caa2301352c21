#pragma once
// A move between two board squares, with its search score and promotion, and
// its coordinate text such as E7E8=Q.

#include <cstdint>
#include <string>
#include <string_view>

#include "rules/types.h"

namespace Chess_Usercontrol {

class clsMove {
 public:
  BoardPoint CurPos;
  BoardPoint NewPos;
  std::int32_t Score = 0;
  ChessPieceType PromoteTo = ChessPieceType::Null;

  clsMove() = default;
  clsMove(BoardPoint cur, BoardPoint next) : CurPos(cur), NewPos(next) {}
  // Reads coordinate text; throws std::out_of_range for a text shorter than
  // four characters. Other characters are not rejected: they give squares
  // off the board, which callers must check before applying the move.
  explicit clsMove(std::string_view text);

  std::string ToString() const;

  bool IsBlank() const { return CurPos.IsNone() && NewPos.IsNone(); }
  friend bool operator==(const clsMove&, const clsMove&) = default;
};

}  // namespace Chess_Usercontrol
