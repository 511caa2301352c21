#pragma once
// Sets of squares as 64-bit words. Square s = 8 * (rank - 1) + (file - 1),
// so a1 is bit 0 and h8 bit 63, and taking the lowest bit first walks the
// squares rank by rank from a1, the order of the move lists.

#include <bit>
#include <cstdint>

namespace Chess_Usercontrol::bits {

using Bitboard = std::uint64_t;

constexpr int SquareOf(int x, int y) { return 8 * (y - 1) + (x - 1); }
constexpr int XOf(int s) { return s % 8 + 1; }
constexpr int YOf(int s) { return s / 8 + 1; }
// The square's index 10 * x + y on the framed board arrays.
constexpr int CellOf(int s) { return 10 * XOf(s) + YOf(s); }
// The square of a cell of the board (0 ... 99), by a table: the search
// asks it for every move.
inline constexpr auto SquareOfCellTable = [] {
  struct {
    std::int8_t square[100];
  } t{};
  for (int cell = 0; cell < 100; ++cell) t.square[cell] = static_cast<std::int8_t>(SquareOf(cell / 10, cell % 10));
  return t;
}();
constexpr int SquareOfCell(int cell) { return SquareOfCellTable.square[cell]; }

constexpr Bitboard Bit(int s) { return Bitboard{1} << s; }
constexpr int Lowest(Bitboard b) { return std::countr_zero(b); }
constexpr int Count(Bitboard b) { return std::popcount(b); }
constexpr bool Several(Bitboard b) { return (b & (b - 1)) != 0; }

constexpr Bitboard FileA = 0x0101010101010101ull;
constexpr Bitboard FileH = FileA << 7;
constexpr Bitboard Rank1 = 0xffull;
constexpr Bitboard RankMask(int y) { return Rank1 << (8 * (y - 1)); }

// One step of every square of `b` toward higher ranks (up) or lower ones,
// and to the file on the left (towards a) or the right; squares stepping
// off the board are dropped.
constexpr Bitboard Up(Bitboard b) { return b << 8; }
constexpr Bitboard Down(Bitboard b) { return b >> 8; }
constexpr Bitboard Left(Bitboard b) { return (b & ~FileA) >> 1; }
constexpr Bitboard Right(Bitboard b) { return (b & ~FileH) << 1; }

// Calls `visit(s)` for every square of `b`, lowest first.
template <class Visit>
constexpr void ForEachSquare(Bitboard b, Visit&& visit) {
  for (; b != 0; b &= b - 1) visit(Lowest(b));
}

}  // namespace Chess_Usercontrol::bits
