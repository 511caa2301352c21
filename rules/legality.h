#pragma once
// Which of a piece's targets leave its own king safe. The trial of a target
// is the displacement of the one piece (the code built from the kind asked
// for goes to the target, the origin is emptied), then the check test; it is
// done in place on a board the caller lends, which is unchanged afterwards.

#include <cstdint>
#include <stdexcept>

#include "rules/attacks.h"
#include "rules/targets.h"
#include "rules/types.h"

namespace Chess_Usercontrol::legality {

// The first square holding `side`'s king, rank by rank from a1.
template <class Board>
bool FindKing(const Board& b, std::int32_t side, int& kx, int& ky) {
  const std::int32_t king = KingCode(side);
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 8; ++x)
      if (b.at(x, y) == king) {
        kx = x;
        ky = y;
        return true;
      }
  return false;
}

template <class Board>
bool InCheck(const Board& b, std::int32_t side) {
  int kx, ky;
  return FindKing(b, side, kx, ky) && attacks::KingAttacked(b, kx, ky, side);
}

// The most targets one piece of a framed board can have is 27 (a queen in
// the middle of an empty board); a board without its frame could list more
// before its rays run off the array.
inline constexpr int MaxTargets = 32;

// Calls `add(x, y)` for every legal target of the piece kind `type` standing
// on (x, y), in generator order, repeats kept. Stops early when `add` returns
// false. Returns the number of targets added.
template <class Board, class Sink>
int LegalTargets(Board& b, int x, int y, ChessPieceType type, BoardPoint enPassant, Sink&& add) {
  struct {
    std::int8_t x, y;
  } pseudo[MaxTargets];
  int n = 0;
  targets::ForType(b, x, y, type, enPassant, [&](int tx, int ty) {
    if (n == MaxTargets) throw std::out_of_range("more targets than a framed board allows");
    pseudo[n++] = {static_cast<std::int8_t>(tx), static_cast<std::int8_t>(ty)};
  });
  if (n == 0) return 0;

  const std::int32_t origin = b.at(x, y);
  const std::int32_t side = SideOf(origin);
  const std::int32_t mover = static_cast<std::int32_t>(type) * 10 + side;
  const std::int32_t king = KingCode(side);
  int kx = 0, ky = 0;
  const bool hasKing = FindKing(b, side, kx, ky);

  int added = 0;
  b.at(x, y) = 0;
  for (int i = 0; i < n; ++i) {
    const int tx = pseudo[i].x, ty = pseudo[i].y;
    std::int32_t& target = b.at(tx, ty);
    const std::int32_t captured = target;
    target = mover;
    bool safe;
    if (mover == king || origin == king || captured == king) {
      int ax, ay;
      safe = !FindKing(b, side, ax, ay) || !attacks::KingAttacked(b, ax, ay, side);
    } else {
      safe = !hasKing || !attacks::KingAttacked(b, kx, ky, side);
    }
    target = captured;
    if (safe) {
      ++added;
      if (!add(tx, ty)) break;
    }
  }
  b.at(x, y) = origin;
  return added;
}

}  // namespace Chess_Usercontrol::legality
