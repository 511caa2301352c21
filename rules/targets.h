#pragma once
// The movement rules of the six piece kinds, written once for any board type
// and any target sink: the list-returning generators and the computer's
// search both walk them, so both see the same targets in the same order.
//
// Board: `int at(int x, int y) const`. Sink: `void operator()(int x, int y)`.
// Squares are given as integers already truncated to 1 ... 8.

#include <cstdint>

#include "rules/types.h"

namespace Chess_Usercontrol::targets {

template <class Board, class Sink>
void Pawn(const Board& b, int x, int y, BoardPoint enPassant, Sink&& add) {
  const std::int32_t s = SideOf(b.at(x, y));
  auto addTimes = [&](int tx, int ty, bool promotes) {
    add(tx, ty);
    if (promotes) {
      add(tx, ty);
      add(tx, ty);
      add(tx, ty);
    }
  };
  if (s == White) {
    const bool promotes = y == 7;
    if (b.at(x, y + 1) == 0) {
      addTimes(x, y + 1, promotes);
      if (!promotes && y == 2 && b.at(x, 4) == 0) add(x, 4);
    }
    if (SideOf(b.at(x - 1, y + 1)) == Black) addTimes(x - 1, y + 1, promotes);
    if (SideOf(b.at(x + 1, y + 1)) == Black) addTimes(x + 1, y + 1, promotes);
  } else if (s == Black) {
    const bool promotes = y == 2;
    if (b.at(x, y - 1) == 0) {
      addTimes(x, y - 1, promotes);
      if (!promotes && y == 7 && b.at(x, 5) == 0) add(x, 5);
    }
    if (SideOf(b.at(x - 1, y - 1)) == White) addTimes(x - 1, y - 1, promotes);
    if (SideOf(b.at(x + 1, y - 1)) == White) addTimes(x + 1, y - 1, promotes);
  }
  if (enPassant.IsNone()) return;
  if (y == 4 && s == Black) {
    if (BoardPoint(x - 1, 3) == enPassant) add(enPassant.X(), enPassant.Y());
    if (BoardPoint(x + 1, 3) == enPassant) add(enPassant.X(), enPassant.Y());
  } else if (y == 5 && s == White) {
    if (BoardPoint(x - 1, 6) == enPassant) add(enPassant.X(), enPassant.Y());
    if (BoardPoint(x + 1, 6) == enPassant) add(enPassant.X(), enPassant.Y());
  }
}

struct Step {
  int dx, dy;
};

// Knight jumps in the order they are tried; a jump is only looked at when its
// target lies on the board.
inline constexpr Step KnightJumps[8] = {{-1, 2}, {1, 2}, {-2, 1}, {2, 1}, {-2, -1}, {2, -1}, {-1, -2}, {1, -2}};
inline constexpr Step KingSteps[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
inline constexpr Step BishopRays[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
inline constexpr Step RookRays[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
inline constexpr Step QueenRays[8] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};

template <class Board, class Sink>
void Knight(const Board& b, int x, int y, Sink&& add) {
  const std::int32_t s = SideOf(b.at(x, y));
  for (const Step& j : KnightJumps) {
    const int tx = x + j.dx, ty = y + j.dy;
    if (!IsSquare(tx, ty)) continue;
    const std::int32_t v = b.at(tx, ty);
    if (v == 0 || SideOf(v) != s) add(tx, ty);
  }
}

// One ray of a sliding piece: empty squares, then the first occupied square
// when it holds a piece of another side. The frame ends every ray.
template <class Board, class Sink>
void Ray(const Board& b, int x, int y, int dx, int dy, std::int32_t side, Sink&& add) {
  int a = x + dx, c = y + dy;
  std::int32_t v;
  while ((v = b.at(a, c)) == 0) {
    add(a, c);
    a += dx;
    c += dy;
  }
  if (v != -1 && SideOf(v) != side) add(a, c);
}

template <class Board, class Sink, std::size_t N>
void Slider(const Board& b, int x, int y, const Step (&rays)[N], Sink&& add) {
  const std::int32_t side = SideOf(b.at(x, y));
  for (const Step& r : rays) Ray(b, x, y, r.dx, r.dy, side, add);
}

template <class Board, class Sink>
void King(const Board& b, int x, int y, Sink&& add) {
  const std::int32_t s = SideOf(b.at(x, y));
  for (const Step& k : KingSteps) {
    const std::int32_t v = b.at(x + k.dx, y + k.dy);
    if (v >= 0 && (v == 0 || SideOf(v) != s)) add(x + k.dx, y + k.dy);
  }
}

// Targets of the piece kind given, whatever stands on the square.
template <class Board, class Sink>
void ForType(const Board& b, int x, int y, ChessPieceType type, BoardPoint enPassant, Sink&& add) {
  switch (type) {
    case ChessPieceType::Pawn: Pawn(b, x, y, enPassant, add); break;
    case ChessPieceType::Bishop: Slider(b, x, y, BishopRays, add); break;
    case ChessPieceType::Knight: Knight(b, x, y, add); break;
    case ChessPieceType::Rook: Slider(b, x, y, RookRays, add); break;
    case ChessPieceType::Queen: Slider(b, x, y, QueenRays, add); break;
    case ChessPieceType::King: King(b, x, y, add); break;
    default: break;
  }
}

// The generator the check test uses for a code, chosen by the code's range:
// 10-19 pawn ... 60-69 king; other codes list nothing.
constexpr ChessPieceType TypeByRange(std::int32_t code) {
  return (code >= 10 && code <= 69) ? static_cast<ChessPieceType>(code / 10) : ChessPieceType::Null;
}

}  // namespace Chess_Usercontrol::targets
