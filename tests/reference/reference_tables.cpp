/*
 * Holds the piece values and square tables that Evaluate adds up for each piece. PositionValue
 * picks the table by kind and turns the board square into a row and column according to the side,
 * while MaterialOf gives the kind's fixed value. Coordinates must be 1 to 8, since the table
 * lookup does no range check.
 */
#include "tests/reference/reference_tables.h"

namespace reference {

using namespace Chess_Usercontrol;

namespace {

// Rows 1 ... 8 from the top, each column 1 ... 8: Table[row - 1][column - 1].
using Table = std::int32_t[8][8];

// The top row is the promotion rank for either side. The fifth row is not the same from left to
// right, so the column flip matters: a white pawn on c4 reads column 6, -5, and a black one on c5
// reads column 3, -10.
constexpr Table Pawn = {
    {0, 0, 0, 0, 0, 0, 0, 0},
    {50, 50, 50, 50, 50, 50, 50, 50},
    {10, 10, 20, 30, 30, 20, 10, 10},
    {5, 5, 10, 27, 27, 10, 5, 5},
    {-5, -5, -10, 25, 25, -5, -5, 0},
    {5, -5, -10, 0, 0, -10, -5, 5},
    {5, 10, 10, -25, -25, 10, 10, 5},
    {0, 0, 0, 0, 0, 0, 0, 0},
};

constexpr Table Knight = {
    {-50, -40, -30, -30, -30, -30, -40, -50},
    {-40, -20, 0, 0, 0, 0, -20, -40},
    {-30, 0, 10, 15, 15, 10, 0, -30},
    {-30, 5, 15, 20, 20, 15, 5, -30},
    {-30, 0, 15, 20, 20, 15, 0, -30},
    {-30, 5, 10, 15, 15, 10, 5, -30},
    {-40, -20, 0, 5, 5, 0, -20, -40},
    {-50, -40, -20, -30, -30, -20, -40, -50},
};

constexpr Table Bishop = {
    {-20, -10, -10, -10, -10, -10, -10, -20},
    {-10, 0, 0, 0, 0, 0, 0, -10},
    {-10, 0, 5, 10, 10, 5, 0, -10},
    {-10, 5, 5, 10, 10, 5, 5, -10},
    {-10, 0, 10, 10, 10, 10, 0, -10},
    {-10, 10, 10, 10, 10, 10, 10, -10},
    {-10, 5, 0, 0, 0, 0, 5, -10},
    {-20, -10, -40, -10, -10, -40, -10, -20},
};

// The last row is uneven too: a white rook on g1 reads column 2 and gets 5, one on b1 reads column
// 7 and gets 0.
constexpr Table Rook = {
    {0, 0, 0, 0, 0, 0, 0, 0},
    {5, 15, 15, 15, 15, 15, 15, 5},
    {-5, 0, 0, 0, 0, 0, 0, -5},
    {-5, 0, 0, 0, 0, 0, 0, -5},
    {-5, 0, 0, 0, 0, 0, 0, -5},
    {-5, 0, 0, 0, 0, 0, 0, -5},
    {-5, 0, 0, 0, 0, 0, 0, -5},
    {0, 5, 0, 5, 5, 0, 0, 0},
};

constexpr Table Queen = {
    {-20, -10, -10, -5, -5, -10, -10, -20},
    {-10, 0, 0, 0, 0, 0, 0, -10},
    {-10, 0, 5, 5, 5, 5, 0, -10},
    {-5, 0, 5, 5, 5, 5, 0, -5},
    {0, 0, 5, 5, 5, 5, 0, -5},
    {-10, 5, 5, 5, 5, 5, 0, -10},
    {-10, 0, 5, 0, 0, 0, 0, -10},
    {-20, -10, -10, -5, -5, -10, -10, -20},
};

constexpr Table King = {
    {-30, -40, -40, -50, -50, -40, -40, -30},
    {-30, -40, -40, -50, -50, -40, -40, -30},
    {-30, -40, -40, -50, -50, -40, -40, -30},
    {-30, -40, -40, -50, -50, -40, -40, -30},
    {-20, -30, -30, -40, -40, -30, -30, -20},
    {-10, -20, -20, -20, -20, -20, -20, -10},
    {20, 20, -5, -5, -5, -5, 20, 20},
    {20, 30, 10, 0, 0, 10, 30, 20},
};

// Draws the king to the centre, where the other table keeps it back: a white king on e4 reads row
// 5, column 4 and gets 40 here but -40 there.
constexpr Table KingEndGame = {
    {-50, -40, -30, -20, -20, -30, -40, -50},
    {-30, -20, -10, 0, 0, -10, -20, -30},
    {-30, -10, 20, 30, 30, 20, -10, -30},
    {-30, -10, 30, 40, 40, 30, -10, -30},
    {-30, -10, 30, 40, 40, 30, -10, -30},
    {-30, -10, 20, 30, 30, 20, -10, -30},
    {-30, -30, 0, 0, 0, 0, -30, -30},
    {-50, -30, -30, -30, -30, -30, -30, -50},
};

std::int32_t At(const Table& t, int row, int column) { return t[row - 1][column - 1]; }

// Black reads row y, column x; any other side both mirrored.
std::int32_t Mirrored(const Table& t, int x, int y, ChessSide side) {
  // Subtracting from 9 turns 1 ... 8 into 8 ... 1, so a white knight on f3 (6, 3) reads row 6,
  // column 3: 10.
  return side == Black ? At(t, y, x) : At(t, 9 - y, 9 - x);
}

}  // namespace

std::int32_t MaterialOf(std::int32_t type) {
  switch (type) {
    case 1: return 100;
    case 2: return 330;
    case 3: return 320;
    case 4: return 500;
    case 5: return 900;
    default: return 0;
  }
}

std::int32_t PositionValue(std::int32_t type, int x, int y, ChessSide side, bool endGame) {
  switch (type) {
    // Pawns on the a and h files lose 15 on top of the table: a white pawn on a2 reads 5 and ends
    // at -10.
    case 1: return Mirrored(Pawn, x, y, side) - (x == 1 || x == 8 ? 15 : 0);
    // The bishop alone reads file first, unmirrored, for White.
    case 2: return side == White ? At(Bishop, x, y) : At(Bishop, 9 - y, 9 - x);
    case 3: return Mirrored(Knight, x, y, side);
    case 4: return Mirrored(Rook, x, y, side);
    case 5: return Mirrored(Queen, x, y, side);
    case 6: return Mirrored(endGame ? KingEndGame : King, x, y, side);
    default: return 0;
  }
}

}  // namespace reference
