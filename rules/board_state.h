#pragma once
// The 10 x 10 board array: squares at 1 ... 8 in both directions, a frame of
// -1 around them, 0 for an empty square and a PieceCode for a piece.

#include <array>
#include <cstdint>
#include <stdexcept>

#include "rules/types.h"

namespace Chess_Usercontrol {

struct BoardState {
  static constexpr int Size = 10;
  static constexpr std::int32_t Frame = -1;
  static constexpr std::int32_t Empty = 0;

  // Cell [x, y] lives at 10 * x + y.
  std::array<std::int32_t, Size * Size> cells{};

  static constexpr bool InArray(int x, int y) {
    return static_cast<unsigned>(x) < Size && static_cast<unsigned>(y) < Size;
  }

  // Unchecked access, for indices already known to lie in 0 ... 9.
  std::int32_t operator()(int x, int y) const { return cells[x * Size + y]; }

  // Checked access: an index outside 0 ... 9 is an out-of-range error.
  std::int32_t at(int x, int y) const { return cells[Index(x, y)]; }
  std::int32_t& at(int x, int y) { return cells[Index(x, y)]; }
  std::int32_t at(BoardPoint p) const { return at(p.X(), p.Y()); }
  std::int32_t& at(BoardPoint p) { return at(p.X(), p.Y()); }

  void WriteFrame() {
    for (int i = 0; i < Size; ++i) {
      cells[i] = cells[9 * Size + i] = cells[i * Size] = cells[i * Size + 9] = Frame;
    }
  }

  friend bool operator==(const BoardState&, const BoardState&) = default;

 private:
  static int Index(int x, int y) {
    if (!InArray(x, y)) throw std::out_of_range("board index outside 0 ... 9");
    return x * Size + y;
  }
};

}  // namespace Chess_Usercontrol
