#pragma once
// Whether a side's king can be taken: the question the check test asks by
// listing the targets of every enemy piece, answered by looking outward from
// the king instead. Listing every enemy piece's targets and finding the king
// among them gives exactly this answer, because a king square is never empty
// (so pawn pushes and en-passant targets never reach it) and every capture
// rule only compares the king's side digit with the attacker's.

#include <cstdint>

#include "rules/targets.h"
#include "rules/types.h"

namespace Chess_Usercontrol::attacks {

// True when a piece of a side other than `side` lists (kx, ky), the square of
// `side`'s king (code 60 + side), among its targets.
template <class Board>
bool KingAttacked(const Board& b, int kx, int ky, std::int32_t side) {
  auto enemy = [side](std::int32_t v) { return v > 0 && SideOf(v) != side; };

  // Pawns take diagonally forward, and only a king of the side they capture.
  if (side == Black || side == White) {
    const int py = side == Black ? ky - 1 : ky + 1;
    const std::int32_t pawn = side == Black ? 12 : 11;
    if (IsSquare(kx - 1, py) && b.at(kx - 1, py) == pawn) return true;
    if (IsSquare(kx + 1, py) && b.at(kx + 1, py) == pawn) return true;
  }

  for (const targets::Step& j : targets::KnightJumps) {
    const int ax = kx - j.dx, ay = ky - j.dy;
    if (!IsSquare(ax, ay)) continue;
    const std::int32_t v = b.at(ax, ay);
    if (v >= 30 && v <= 39 && enemy(v)) return true;
  }

  for (const targets::Step& k : targets::KingSteps) {
    const int ax = kx + k.dx, ay = ky + k.dy;
    if (!IsSquare(ax, ay)) continue;
    const std::int32_t v = b.at(ax, ay);
    if (v >= 60 && v <= 69 && enemy(v)) return true;
  }

  auto slider = [&](const targets::Step& r, std::int32_t lo) {
    int a = kx + r.dx, c = ky + r.dy;
    std::int32_t v;
    while ((v = b.at(a, c)) == 0) {
      a += r.dx;
      c += r.dy;
    }
    return IsSquare(a, c) && enemy(v) && ((v >= lo && v <= lo + 9) || (v >= 50 && v <= 59));
  };
  for (const targets::Step& r : targets::RookRays)
    if (slider(r, 40)) return true;
  for (const targets::Step& r : targets::BishopRays)
    if (slider(r, 20)) return true;
  return false;
}

}  // namespace Chess_Usercontrol::attacks
