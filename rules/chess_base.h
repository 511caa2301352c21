#pragma once
// A piece record of the on-screen board: the same object moves from square to
// square as its piece moves.

#include <cstdint>

#include "rules/types.h"

namespace Chess_Usercontrol {

struct ChessBase {
  ChessSide IsWhite = static_cast<ChessSide>(0);  // holds a side; 0 until one is given
  ChessPieceType Type = ChessPieceType::Pawn;
  BoardPoint Position;  // column and row (0 ... 7) of the screen square

  std::int32_t Code() const { return PieceCode(Type, IsWhite == White ? White : Black); }
};

// Screen squares: column c, row r stands for board square x = 8 - c, y = r + 1.
constexpr BoardPoint ScreenToBoard(int column, int row) { return {8 - column, row + 1}; }
constexpr BoardPoint BoardToScreen(int x, int y) { return {8 - x, y - 1}; }

}  // namespace Chess_Usercontrol
