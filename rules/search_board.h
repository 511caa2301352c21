#pragma once
// The board the search and perft copy at every move: the same 10 x 10 layout as
// BoardState (cell [x, y] at 10 * x + y) in bytes, so a copy is 100 bytes.

#include <array>
#include <cstdint>
#include <stdexcept>

#include "rules/board_state.h"
#include "rules/types.h"

namespace Chess_Usercontrol {

struct SearchBoard {
  // Always framed (From refuses a board without its frame), so the check
  // test may walk it by index.
  static constexpr bool AlwaysFramed = true;

  std::array<std::int8_t, 100> cells;

  int at(int x, int y) const { return cells[10 * x + y]; }
  int operator()(int x, int y) const { return cells[10 * x + y]; }
  std::int8_t& at(int x, int y) { return cells[10 * x + y]; }
  int operator[](int index) const { return cells[index]; }
  std::int8_t& operator[](int index) { return cells[index]; }

  // Throws std::out_of_range for a board without its frame, which the move
  // generators would run off. A code too large for a byte is replaced by one
  // the rules treat the same way: same side digit, a kind no generator knows
  // (or, below zero, the same non-frame negative class).
  static SearchBoard From(const BoardState& board) {
    SearchBoard b;
    for (int x = 0; x < 10; ++x) {
      for (int y = 0; y < 10; ++y) {
        const std::int32_t v = board.cells[10 * x + y];
        const bool frame = x == 0 || x == 9 || y == 0 || y == 9;
        if (frame && v != BoardState::Frame) throw std::out_of_range("board without its frame");
        std::int32_t c = v;
        if (v > 127) c = 70 + v % 10;
        if (v < -128) c = -10 + v % 10;
        b.cells[10 * x + y] = static_cast<std::int8_t>(c);
      }
    }
    return b;
  }
};

// Index of square (x, y) in either board layout.
constexpr int SquareIndex(int x, int y) { return 10 * x + y; }

}  // namespace Chess_Usercontrol
