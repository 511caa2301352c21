#pragma once
// Which of a piece's targets leave its own king safe. The trial of a target
// is the displacement of the one piece (the code built from the kind asked
// for goes to the target, the origin is emptied), then the check test.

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
      if (b(x, y) == king) {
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

// A board with one piece displaced: reads see the origin empty and the mover
// on the target, without copying or changing the board underneath.
template <class Board>
struct TrialBoard {
  const Board& base;
  int origin, target;  // cell indices 10 * x + y
  std::int32_t mover;
  std::int32_t operator()(int x, int y) const {
    const int i = x * 10 + y;
    return i == target ? mover : i == origin ? 0 : base(x, y);
  }
};

// The most targets one piece of a framed board can have is 27 (a queen in
// the middle of an empty board); a board without its frame could list more
// before its rays run off the array.
inline constexpr int MaxTargets = 32;

// Calls `add(x, y)` for every legal target of the piece kind `type` standing
// on (x, y), in generator order, repeats kept. Stops early when `add` returns
// false. Returns the number of targets added.
template <class Board, class Sink>
int LegalTargets(const Board& b, int x, int y, ChessPieceType type, BoardPoint enPassant, Sink&& add) {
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

  // With the king standing still and not in check, the only attack a trial
  // can open is along the line from the king through the emptied origin: the
  // mover is the king's own and the target stays occupied.
  const bool kingMoves = mover == king || origin == king;
  const bool inCheck = hasKing && attacks::KingAttacked(b, kx, ky, side);
  const int dx = (x > kx) - (x < kx), dy = (y > ky) - (y < ky);
  const bool onLine = hasKing && (x == kx || y == ky || x - kx == y - ky || x - kx == ky - y);

  int added = 0;
  for (int i = 0; i < n; ++i) {
    const int tx = pseudo[i].x, ty = pseudo[i].y;
    const TrialBoard<Board> trial{b, x * 10 + y, tx * 10 + ty, mover};
    bool safe;
    if (kingMoves || b(tx, ty) == king) {
      int ax, ay;
      safe = !FindKing(trial, side, ax, ay) || !attacks::KingAttacked(trial, ax, ay, side);
    } else if (!hasKing) {
      safe = true;
    } else if (inCheck) {
      safe = !attacks::KingAttacked(trial, kx, ky, side);
    } else {
      safe = !onLine || !attacks::SliderAttacks(trial, kx, ky, dx, dy, side);
    }
    if (safe) {
      ++added;
      if (!add(tx, ty)) break;
    }
  }
  return added;
}

}  // namespace Chess_Usercontrol::legality
