#pragma once
// What a piece on a square attacks, as sets of squares: tables for the
// pieces that jump or step, and for the sliding pieces a lookup by the
// pieces standing on their lines (multiplying those by a number found for
// the square maps every arrangement that matters to its own entry).

#include <array>
#include <cstdint>

#include "rules/bitboard.h"
#include "rules/types.h"

namespace Chess_Usercontrol::bits {

struct SliderLookup {
  Bitboard mask;  // the squares whose occupants can stop a ray, edges left out
  Bitboard magic;
  const Bitboard* attacks;
  int shift;
  Bitboard Of(Bitboard occupied) const { return attacks[((occupied & mask) * magic) >> shift]; }
};

extern const std::array<SliderLookup, 64> RookLookup, BishopLookup;
extern const std::array<Bitboard, 64> KnightTable, KingTable;
// The squares a pawn of a side (Black 1, White 2) on a square takes on.
extern const std::array<std::array<Bitboard, 64>, 3> PawnTakesTable;
// The squares strictly between two squares on one line, else none; and the
// whole line through both, edge to edge, else none.
extern const std::array<std::array<Bitboard, 64>, 64> BetweenTable, LineTable;

inline Bitboard RookAttacks(int s, Bitboard occupied) { return RookLookup[s].Of(occupied); }
inline Bitboard BishopAttacks(int s, Bitboard occupied) { return BishopLookup[s].Of(occupied); }
inline Bitboard QueenAttacks(int s, Bitboard occupied) { return RookAttacks(s, occupied) | BishopAttacks(s, occupied); }
inline Bitboard KnightAttacks(int s) { return KnightTable[s]; }
inline Bitboard KingAttacks(int s) { return KingTable[s]; }
inline Bitboard PawnTakes(int side, int s) { return PawnTakesTable[side][s]; }
inline Bitboard Between(int a, int b) { return BetweenTable[a][b]; }
inline Bitboard Line(int a, int b) { return LineTable[a][b]; }

}  // namespace Chess_Usercontrol::bits
