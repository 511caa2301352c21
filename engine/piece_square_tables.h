/*
 * Holds, as compile-time constants, the values the evaluation gives a piece for the square it
 * stands on. Each table is written as its eight interior rows only, and one helper shifts them
 * into a grid indexed from 1, so board coordinates 1 ... 8 index it directly and 9 minus a
 * coordinate mirrors it without leaving the interior. Nothing here changes at run time, so
 * searches on several threads can read the tables without a lock.
 */
#pragma once
// The seven piece-square tables of the evaluation. Each is a 10 x 10 grid
// read as Table[row][column]; rows and columns 0 and 9 stay zero and no
// lookup reaches them. Under the lookups of position_value.h row 8 is the
// owner's back rank (except for the bishop, which maps differently).

#include <array>
#include <cstdint>

namespace Chess_Usercontrol {

using SquareTable = std::array<std::array<std::int32_t, 10>, 10>;

namespace detail {
// The interior rows 1 ... 8, each c1 ... c8, framed with zeros.
constexpr SquareTable Framed(const std::int32_t (&rows)[8][8]) {
  // The empty braces zero the whole grid, frame included; the loops then fill only the interior,
  // rows[0][0] landing at t[1][1] and rows[7][7] at t[8][8].
  SquareTable t{};
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) t[r + 1][c + 1] = rows[r][c];
  return t;
}
}  // namespace detail

// Row 5 is not symmetric, so mirroring the file matters: a Black pawn on x = 3, y = 5 reads -10, a
// White one on x = 3, y = 4 reads row 5, column 6, which is -5.
inline constexpr SquareTable PawnTable = detail::Framed({
    {0, 0, 0, 0, 0, 0, 0, 0},
    {50, 50, 50, 50, 50, 50, 50, 50},
    {10, 10, 20, 30, 30, 20, 10, 10},
    {5, 5, 10, 27, 27, 10, 5, 5},
    {-5, -5, -10, 25, 25, -5, -5, 0},
    {5, -5, -10, 0, 0, -10, -5, 5},
    {5, 10, 10, -25, -25, 10, 10, 5},
    {0, 0, 0, 0, 0, 0, 0, 0},
});

inline constexpr SquareTable KnightTable = detail::Framed({
    {-50, -40, -30, -30, -30, -30, -40, -50},
    {-40, -20, 0, 0, 0, 0, -20, -40},
    {-30, 0, 10, 15, 15, 10, 0, -30},
    {-30, 5, 15, 20, 20, 15, 5, -30},
    {-30, 0, 15, 20, 20, 15, 0, -30},
    {-30, 5, 10, 15, 15, 10, 5, -30},
    {-40, -20, 0, 5, 5, 0, -20, -40},
    {-50, -40, -20, -30, -30, -20, -40, -50},
});

// For White a row here is a file of the board: a White bishop on x = 8, y = 3 reads -40, one on x
// = 3, y = 8 reads -10.
inline constexpr SquareTable BishopTable = detail::Framed({
    {-20, -10, -10, -10, -10, -10, -10, -20},
    {-10, 0, 0, 0, 0, 0, 0, -10},
    {-10, 0, 5, 10, 10, 5, 0, -10},
    {-10, 5, 5, 10, 10, 5, 5, -10},
    {-10, 0, 10, 10, 10, 10, 0, -10},
    {-10, 10, 10, 10, 10, 10, 10, -10},
    {-10, 5, 0, 0, 0, 0, 5, -10},
    {-20, -10, -40, -10, -10, -40, -10, -20},
});

inline constexpr SquareTable RookTable = detail::Framed({
    {0, 0, 0, 0, 0, 0, 0, 0},
    {5, 15, 15, 15, 15, 15, 15, 5},
    {-5, 0, 0, 0, 0, 0, 0, -5},
    {-5, 0, 0, 0, 0, 0, 0, -5},
    {-5, 0, 0, 0, 0, 0, 0, -5},
    {-5, 0, 0, 0, 0, 0, 0, -5},
    {-5, 0, 0, 0, 0, 0, 0, -5},
    {0, 5, 0, 5, 5, 0, 0, 0},
});

inline constexpr SquareTable QueenTable = detail::Framed({
    {-20, -10, -10, -5, -5, -10, -10, -20},
    {-10, 0, 0, 0, 0, 0, 0, -10},
    {-10, 0, 5, 5, 5, 5, 0, -10},
    {-5, 0, 5, 5, 5, 5, 0, -5},
    {0, 0, 5, 5, 5, 5, 0, -5},
    {-10, 5, 5, 5, 5, 5, 0, -10},
    {-10, 0, 5, 0, 0, 0, 0, -10},
    {-20, -10, -10, -5, -5, -10, -10, -20},
});

inline constexpr SquareTable KingTable = detail::Framed({
    {-30, -40, -40, -50, -50, -40, -40, -30},
    {-30, -40, -40, -50, -50, -40, -40, -30},
    {-30, -40, -40, -50, -50, -40, -40, -30},
    {-30, -40, -40, -50, -50, -40, -40, -30},
    {-20, -30, -30, -40, -40, -30, -30, -20},
    {-10, -20, -20, -20, -20, -20, -20, -10},
    {20, 20, -5, -5, -5, -5, 20, 20},
    {20, 30, 10, 0, 0, 10, 30, 20},
});

// Replaces KingTable once the lookup is told the endgame has come; a king at row 4, column 4 then
// goes from -50 to 40.
inline constexpr SquareTable KingTableEndGame = detail::Framed({
    {-50, -40, -30, -20, -20, -30, -40, -50},
    {-30, -20, -10, 0, 0, -10, -20, -30},
    {-30, -10, 20, 30, 30, 20, -10, -30},
    {-30, -10, 30, 40, 40, 30, -10, -30},
    {-30, -10, 30, 40, 40, 30, -10, -30},
    {-30, -10, 20, 30, 30, 20, -10, -30},
    {-30, -30, 0, 0, 0, 0, -30, -30},
    {-50, -30, -30, -30, -30, -30, -30, -50},
});

}  // namespace Chess_Usercontrol
