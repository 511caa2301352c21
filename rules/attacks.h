#pragma once
// Whether a side's king can be taken: the question the check test asks by
// listing the targets of every enemy piece, answered by looking outward from
// the king instead. Listing every enemy piece's targets and finding the king
// among them gives exactly this answer, because a king square is never empty
// (so pawn pushes never reach it) and every capture rule only compares the
// king's side digit with the attacker's. A pawn's en-passant target, listed
// whatever stands there, reaches a king of side 1 or 2 only where the pawn's
// diagonal capture does; a king of another side digit standing on it is not
// counted here, a board no game holds.
//
// Only squares of the board are read, so the unchecked `b(x, y)` of the board
// type serves.

#include <cstdint>

#include "rules/targets.h"
#include "rules/types.h"

namespace Chess_Usercontrol::attacks {

// A piece that may take a king of `side`: any piece whose side digit differs.
constexpr bool Enemy(std::int32_t v, std::int32_t side) { return v > 0 && SideOf(v) != side; }

// A board type that always carries its frame and reads cells by index
// (10 * x + y): every ray ends on a non-empty cell, so the walk needs no
// square test.
template <class Board>
concept FramedBoard = Board::AlwaysFramed && requires(const Board& b) { b[0]; };

template <FramedBoard Board>
bool FramedSliderAttacks(const Board& b, int kx, int ky, int dx, int dy, std::int32_t side) {
  const int step = 10 * dx + dy;
  int i = 10 * kx + ky + step;
  while (b[i] == 0) i += step;
  const std::int32_t v = b[i];
  const std::int32_t lo = (dx == 0 || dy == 0) ? 40 : 20;
  return Enemy(v, side) && ((v >= lo && v <= lo + 9) || (v >= 50 && v <= 59));
}

// True when the first piece met from (kx, ky) in direction (dx, dy) is an
// enemy slider moving that way: a rook or queen on a line, a bishop or queen
// on a diagonal.
template <class Board>
bool SliderAttacks(const Board& b, int kx, int ky, int dx, int dy, std::int32_t side) {
  if constexpr (FramedBoard<Board>)
    if (IsSquare(kx, ky)) return FramedSliderAttacks(b, kx, ky, dx, dy, side);
  int a = kx + dx, c = ky + dy;
  while (IsSquare(a, c) && b(a, c) == 0) {
    a += dx;
    c += dy;
  }
  if (!IsSquare(a, c)) return false;
  const std::int32_t v = b(a, c);
  const std::int32_t lo = (dx == 0 || dy == 0) ? 40 : 20;
  return Enemy(v, side) && ((v >= lo && v <= lo + 9) || (v >= 50 && v <= 59));
}

// True when a piece of a side other than `side` lists (kx, ky), the square of
// `side`'s king (code 60 + side), among its targets.
template <FramedBoard Board>
bool FramedKingAttacked(const Board& b, int kx, int ky, std::int32_t side);

template <class Board>
bool KingAttacked(const Board& b, int kx, int ky, std::int32_t side) {
  if constexpr (FramedBoard<Board>)
    if (IsSquare(kx, ky)) return FramedKingAttacked(b, kx, ky, side);
  // Pawns take diagonally forward, and only a king of the side they capture.
  if (side == Black || side == White) {
    const int py = side == Black ? ky - 1 : ky + 1;
    const std::int32_t pawn = side == Black ? 12 : 11;
    if (IsSquare(kx - 1, py) && b(kx - 1, py) == pawn) return true;
    if (IsSquare(kx + 1, py) && b(kx + 1, py) == pawn) return true;
  }

  for (const targets::Step& j : targets::KnightJumps) {
    const int ax = kx - j.dx, ay = ky - j.dy;
    if (!IsSquare(ax, ay)) continue;
    const std::int32_t v = b(ax, ay);
    if (v >= 30 && v <= 39 && Enemy(v, side)) return true;
  }

  for (const targets::Step& k : targets::KingSteps) {
    const int ax = kx + k.dx, ay = ky + k.dy;
    if (!IsSquare(ax, ay)) continue;
    const std::int32_t v = b(ax, ay);
    if (v >= 60 && v <= 69 && Enemy(v, side)) return true;
  }

  for (const targets::Step& r : targets::QueenRays)
    if (SliderAttacks(b, kx, ky, r.dx, r.dy, side)) return true;
  return false;
}

// A piece that attacks a king as KingAttacked counts it; a slider with the
// step from the king towards it. Without member defaults, so that room for
// many costs nothing until filled.
struct Checker {
  int x, y;
  int dx, dy;
  bool slider;
};
inline constexpr int MostCheckers = 26;

// Every piece KingAttacked finds attacking (kx, ky) for `side`, into `out`
// (room for MostCheckers); returns how many.
template <class Board>
int Checkers(const Board& b, int kx, int ky, std::int32_t side, Checker* out) {
  int n = 0;
  if (side == Black || side == White) {
    const int py = side == Black ? ky - 1 : ky + 1;
    const std::int32_t pawn = side == Black ? 12 : 11;
    for (const int px : {kx - 1, kx + 1})
      if (IsSquare(px, py) && b(px, py) == pawn) out[n++] = {px, py, 0, 0, false};
  }
  for (const targets::Step& j : targets::KnightJumps) {
    const int ax = kx - j.dx, ay = ky - j.dy;
    if (!IsSquare(ax, ay)) continue;
    const std::int32_t v = b(ax, ay);
    if (v >= 30 && v <= 39 && Enemy(v, side)) out[n++] = {ax, ay, 0, 0, false};
  }
  for (const targets::Step& k : targets::KingSteps) {
    const int ax = kx + k.dx, ay = ky + k.dy;
    if (!IsSquare(ax, ay)) continue;
    const std::int32_t v = b(ax, ay);
    if (v >= 60 && v <= 69 && Enemy(v, side)) out[n++] = {ax, ay, 0, 0, false};
  }
  for (const targets::Step& r : targets::QueenRays) {
    int a = kx + r.dx, c = ky + r.dy;
    while (IsSquare(a, c) && b(a, c) == 0) {
      a += r.dx;
      c += r.dy;
    }
    if (!IsSquare(a, c)) continue;
    const std::int32_t v = b(a, c);
    const std::int32_t lo = (r.dx == 0 || r.dy == 0) ? 40 : 20;
    if (Enemy(v, side) && ((v >= lo && v <= lo + 9) || (v >= 50 && v <= 59))) out[n++] = {a, c, r.dx, r.dy, true};
  }
  return n;
}

// The same on a framed board: the neighbours of a square are cells of the
// array (the frame reads -1, which no test matches), and rays stop at the
// frame by themselves.
template <FramedBoard Board>
bool FramedKingAttacked(const Board& b, int kx, int ky, std::int32_t side) {
  const int k = 10 * kx + ky;
  if (side == Black || side == White) {
    const int py = side == Black ? -1 : 1;
    const std::int32_t pawn = side == Black ? 12 : 11;
    if (b[k - 10 + py] == pawn || b[k + 10 + py] == pawn) return true;
  }
  for (const targets::Step& j : targets::KnightJumps) {
    const int ax = kx - j.dx, ay = ky - j.dy;
    if (!IsSquare(ax, ay)) continue;
    const std::int32_t v = b[10 * ax + ay];
    if (v >= 30 && v <= 39 && Enemy(v, side)) return true;
  }
  constexpr int Lines[4] = {1, 10, -1, -10}, Diagonals[4] = {11, 9, -11, -9};
  for (int step : Lines) {
    const std::int32_t next = b[k + step];
    if (next >= 60 && next <= 69 && Enemy(next, side)) return true;
    int i = k + step;
    while (b[i] == 0) i += step;
    const std::int32_t v = b[i];
    if (Enemy(v, side) && ((v >= 40 && v <= 49) || (v >= 50 && v <= 59))) return true;
  }
  for (int step : Diagonals) {
    const std::int32_t next = b[k + step];
    if (next >= 60 && next <= 69 && Enemy(next, side)) return true;
    int i = k + step;
    while (b[i] == 0) i += step;
    const std::int32_t v = b[i];
    if (Enemy(v, side) && ((v >= 20 && v <= 29) || (v >= 50 && v <= 59))) return true;
  }
  return false;
}

}  // namespace Chess_Usercontrol::attacks
