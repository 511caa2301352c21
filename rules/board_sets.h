#pragma once
// A board of the usual kind (framed, the twelve usual piece codes, one king
// a side) as sets of squares, one per piece kind and one per side, for the
// move generators that work on whole sets at once.

#include <cstdint>

#include "rules/attack_tables.h"
#include "rules/bitboard.h"
#include "rules/types.h"

namespace Chess_Usercontrol {

struct BoardSets {
  bits::Bitboard kinds[7] = {};  // by ChessPieceType, both sides; [0] unused
  bits::Bitboard sides[3] = {};  // [Black], [White]; [0] unused

  bits::Bitboard Occupied() const { return sides[Black] | sides[White]; }
  bits::Bitboard Of(int type, int side) const { return kinds[type] & sides[side]; }
  int King(int side) const { return bits::Lowest(Of(6, side)); }

  // The kind of piece on square s, or 0 when it is empty.
  int TypeAt(int s) const {
    const bits::Bitboard bit = bits::Bit(s);
    for (int t = 1; t <= 6; ++t)
      if (kinds[t] & bit) return t;
    return 0;
  }

  // The piece of `side` and kind `type` on `from` goes to `to` as `arriving`
  // (another kind when it promotes), taking the piece of kind `captured`
  // standing there (0: none).
  void Play(int from, int to, int type, int arriving, int side, int captured) {
    const bits::Bitboard f = bits::Bit(from), t = bits::Bit(to);
    kinds[captured] &= ~t;
    sides[Opponent(static_cast<ChessSide>(side))] &= ~t;
    kinds[type] ^= f;
    kinds[arriving] |= t;
    sides[side] ^= f | t;
  }

  // Whether a framed board (its `cells` by index 10 * x + y) holds only
  // the usual codes and one king a side.
  template <class Board>
  static bool Represents(const Board& b) {
    int kings[3] = {0, 0, 0};
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 10; ++y) {
        const std::int32_t v = b.cells[10 * x + y];
        if (x == 0 || x == 9 || y == 0 || y == 9) {
          if (v != -1) return false;
          continue;
        }
        if (v == 0) continue;
        if (v < 11 || v > 62 || SideOf(v) < 1 || SideOf(v) > 2) return false;
        if (TypeOf(v) == 6) ++kings[SideOf(v)];
      }
    return kings[Black] == 1 && kings[White] == 1;
  }

  // The sets of a board Represents accepts.
  template <class Board>
  static BoardSets From(const Board& b) {
    BoardSets r;
    for (int s = 0; s < 64; ++s) {
      const std::int32_t v = b.cells[bits::CellOf(s)];
      if (v == 0) continue;
      r.kinds[TypeOf(v)] |= bits::Bit(s);
      r.sides[SideOf(v)] |= bits::Bit(s);
    }
    return r;
  }
};

// The pieces of side `by` that attack square s, with `occupied` standing in
// the way of the sliders.
inline bits::Bitboard AttackersOf(const BoardSets& b, int s, bits::Bitboard occupied, int by) {
  using namespace bits;
  const int victim = by == White ? Black : White;
  const Bitboard diagonal = b.kinds[2] | b.kinds[5], straight = b.kinds[4] | b.kinds[5];
  return b.sides[by] &
         ((PawnTakes(victim, s) & b.kinds[1]) | (KnightAttacks(s) & b.kinds[3]) | (KingAttacks(s) & b.kinds[6]) |
          (BishopAttacks(s, occupied) & diagonal) | (RookAttacks(s, occupied) & straight));
}

}  // namespace Chess_Usercontrol
