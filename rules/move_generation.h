#pragma once
// Every legal move of a side in the order the move list has them (squares
// rank by rank from a1, each piece's targets in generator order), without
// building lists. A move is tried on the board only when it could matter:
// a piece that moves while its king is safe cannot expose it unless it is
// the only piece between the king and an enemy that slides along that line,
// because leaving a square only opens the lines through that square and the
// piece's new square only blocks or captures.

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "rules/attacks.h"
#include "rules/legality.h"
#include "rules/targets.h"
#include "rules/types.h"

namespace Chess_Usercontrol {

// The king of a side as the legality test finds it: the first on a scan
// rank by rank, and how many there are.
struct KingSquare {
  int x = 0, y = 0, count = 0;
};

template <class Board>
KingSquare FindKings(const Board& b, std::int32_t side) {
  const int king = KingCode(side);
  KingSquare k;
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 8; ++x)
      if (b.at(x, y) == king && k.count++ == 0) {
        k.x = x;
        k.y = y;
      }
  return k;
}

// The targets of one piece, before the legality test.
struct PieceTargets {
  std::int8_t square[legality::MaxTargets];
  int count = 0;
};

// The generator's targets on a framed board, walked by index in the same
// order: the frame ends every ray and bounds every king step, so only a
// knight's jump needs the square test. Pawns and unknown kinds go the
// general way.
template <attacks::FramedBoard Board>
bool CollectFramedTargets(const Board& b, int x, int y, int type, PieceTargets& out) {
  const int i = 10 * x + y;
  const std::int32_t s = SideOf(b[i]);
  int n = 0;
  auto ray = [&](int step) {
    int j = i + step;
    for (; b[j] == 0; j += step) out.square[n++] = static_cast<std::int8_t>(j);
    if (b[j] != -1 && SideOf(b[j]) != s) out.square[n++] = static_cast<std::int8_t>(j);
  };
  switch (type) {
    case 2: ray(11), ray(9), ray(-11), ray(-9); break;
    case 4: ray(1), ray(10), ray(-1), ray(-10); break;
    case 5: ray(1), ray(10), ray(-1), ray(-10), ray(11), ray(9), ray(-11), ray(-9); break;
    case 3:
      for (const targets::Step& j : targets::KnightJumps) {
        if (!IsSquare(x + j.dx, y + j.dy)) continue;
        const int t = i + 10 * j.dx + j.dy;
        if (b[t] == 0 || SideOf(b[t]) != s) out.square[n++] = static_cast<std::int8_t>(t);
      }
      break;
    case 6:
      for (const int step : {10, -10, 1, -1, 11, -9, 9, -11}) {
        const std::int32_t v = b[i + step];
        if (v >= 0 && (v == 0 || SideOf(v) != s)) out.square[n++] = static_cast<std::int8_t>(i + step);
      }
      break;
    default: return false;
  }
  out.count = n;
  return true;
}

template <class Board>
void CollectTargets(const Board& b, int x, int y, int type, BoardPoint enPassant, PieceTargets& out) {
  if constexpr (attacks::FramedBoard<Board>)
    if (IsSquare(x, y) && CollectFramedTargets(b, x, y, type, out)) return;
  out.count = 0;
  targets::ForType(b, x, y, static_cast<ChessPieceType>(type), enPassant, [&](int tx, int ty) {
    if (out.count == legality::MaxTargets) throw std::out_of_range("more targets than a framed board allows");
    out.square[out.count++] = static_cast<std::int8_t>(10 * tx + ty);
  });
}

// Whether `to` is among the targets CollectTargets lists for the piece on
// `from` (both board squares) as kind `type`, found without listing them.
template <attacks::FramedBoard Board>
bool Reaches(const Board& b, int from, int to, int type, BoardPoint enPassant) {
  const int dx = to / 10 - from / 10, dy = to % 10 - from % 10;
  const int ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
  const std::int32_t s = SideOf(b[from]), v = b[to];
  const bool open = v == 0 || (v != -1 && SideOf(v) != s);
  auto slides = [&] {
    const int step = 10 * ((dx > 0) - (dx < 0)) + ((dy > 0) - (dy < 0));
    for (int j = from + step; j != to; j += step)
      if (b[j] != 0) return false;
    return open;
  };
  switch (type) {
    case 2: return ax == ay && ax != 0 && slides();
    case 4: return (ax == 0) != (ay == 0) && slides();
    case 5: return (ax == ay || ax == 0 || ay == 0) && (ax | ay) != 0 && slides();
    case 3: return ((ax == 1 && ay == 2) || (ax == 2 && ay == 1)) && open;
    case 6: return ax <= 1 && ay <= 1 && (ax | ay) != 0 && v >= 0 && open;
    default: {
      PieceTargets t;
      CollectTargets(b, from / 10, from % 10, type, enPassant, t);
      for (int i = 0; i < t.count; ++i)
        if (t.square[i] == to) return true;
      return false;
    }
  }
}

// A side's king as the legality test starts from it.
struct KingState {
  KingSquare square;
  bool inCheck = false;
};

template <class Board>
KingState KingStateOf(const Board& b, std::int32_t side) {
  KingState k{FindKings(b, side)};
  k.inCheck = k.square.count > 0 && attacks::KingAttacked(b, k.square.x, k.square.y, side);
  return k;
}

// Whether `side`'s king `k` is attacked after a move of another side from
// `from` to `to`, given that it was not attacked before and the move took
// no king of `side`. Only those two squares changed, so an attack can only
// come from the piece that arrived or along the line through the square it
// left.
template <class Board>
bool CheckGivenBy(const Board& c, const KingSquare& k, std::int32_t side, int from, int to) {
  const int tx = to / 10, ty = to % 10;
  const int v = c(tx, ty);
  const int ax = std::abs(tx - k.x), ay = std::abs(ty - k.y);
  if ((side == Black || side == White) && ax == 1 && ty == (side == Black ? k.y - 1 : k.y + 1) &&
      v == (side == Black ? 12 : 11))
    return true;
  if (((ax == 1 && ay == 2) || (ax == 2 && ay == 1)) && v >= 30 && v <= 39 && attacks::Enemy(v, side)) return true;
  if (ax <= 1 && ay <= 1 && v >= 60 && v <= 69 && attacks::Enemy(v, side)) return true;
  auto line = [&](int x, int y) {
    const int ox = x - k.x, oy = y - k.y;
    if (ox != 0 && oy != 0 && std::abs(ox) != std::abs(oy)) return false;
    return attacks::SliderAttacks(c, k.x, k.y, (ox > 0) - (ox < 0), (oy > 0) - (oy < 0), side);
  };
  return line(tx, ty) || line(from / 10, from % 10);
}

// Per side and position: what the legality test of each move needs.
template <class Board>
class LegalityTest {
 public:
  // A test no move is put to, for positions whose moves need no trials.
  LegalityTest() = default;
  LegalityTest(const Board& b, std::int32_t side, BoardPoint enPassant)
      : LegalityTest(b, side, enPassant, KingStateOf(b, side)) {}
  // `king` as KingStateOf would give it for b.
  LegalityTest(const Board& b, std::int32_t side, BoardPoint enPassant, const KingState& king)
      : side_(side),
        king_(KingCode(side)),
        enPassant_(!enPassant.IsNone()),
        kings_(king.square),
        inCheck_(king.inCheck) {
    if (inCheck_ && kings_.count == 1) checkerCount_ = attacks::Checkers(b, kings_.x, kings_.y, side, checkers_);
  }

  // Whether the moves of the piece `code` on (x, y) need a trial at all.
  bool NeedsTrial(const Board& b, int code, int x, int y) const {
    if (kings_.count == 0) return false;
    if (inCheck_ || code == king_) return true;
    // An en-passant target may be any square, even the own king's.
    if (enPassant_ && TypeOf(code) == 1) return true;
    return Pinned(b, x, y);
  }

  // Tries `code` from `from` (already emptied by the caller) to `to`.
  bool Safe(Board& b, int code, int from, int to) const {
    const int tx = to / 10, ty = to % 10;
    auto& target = b.at(tx, ty);
    const int captured = target;
    target = code;
    bool safe;
    if (code == king_ && kings_.count == 1) {
      safe = !attacks::KingAttacked(b, tx, ty, side_);
    } else if (code == king_ || captured == king_) {
      int kx, ky;
      safe = !legality::FindKing(b, side_, kx, ky) || !attacks::KingAttacked(b, kx, ky, side_);
    } else if (checkerCount_ > 0) {
      safe = Evades(b, from, to);
    } else {
      safe = !attacks::KingAttacked(b, kings_.x, kings_.y, side_);
    }
    target = captured;
    return safe;
  }

 private:
  // In check, with one king: whether a move of another piece from `from`
  // to `to` (played on b) leaves no attack on the king. It must take the
  // only checker or stand between it and the king, and the line it left
  // must stay shut: nothing else can change, as the piece arriving only
  // blocks and the square it takes was already occupied or empty.
  bool Evades(const Board& b, int from, int to) const {
    if (checkerCount_ != 1) return false;
    const attacks::Checker& c = checkers_[0];
    bool answered = to == 10 * c.x + c.y;
    if (!answered && c.slider)
      for (int a = kings_.x + c.dx, d = kings_.y + c.dy; a != c.x || d != c.y; a += c.dx, d += c.dy)
        answered = answered || to == 10 * a + d;
    if (!answered) return false;
    const int ox = from / 10 - kings_.x, oy = from % 10 - kings_.y;
    if (ox != 0 && oy != 0 && std::abs(ox) != std::abs(oy)) return true;
    return !attacks::SliderAttacks(b, kings_.x, kings_.y, (ox > 0) - (ox < 0), (oy > 0) - (oy < 0), side_);
  }

  // Whether emptying (x, y) opens a line of an enemy slider onto the king
  // (not in check now): (x, y) is the first piece on a line from the king
  // and the next piece beyond it is an enemy that slides along that line.
  bool Pinned(const Board& b, int x, int y) const {
    const int ox = x - kings_.x, oy = y - kings_.y;
    if (ox != 0 && oy != 0 && std::abs(ox) != std::abs(oy)) return false;
    const int dx = (ox > 0) - (ox < 0), dy = (oy > 0) - (oy < 0);
    int a = kings_.x + dx, c = kings_.y + dy;
    for (; a != x || c != y; a += dx, c += dy)
      if (b.at(a, c) != 0) return false;
    int v;
    do {
      a += dx;
      c += dy;
    } while ((v = b.at(a, c)) == 0);
    if (!IsSquare(a, c) || v <= 0 || SideOf(v) == side_) return false;
    const bool queen = v >= 50 && v <= 59;
    return dx != 0 && dy != 0 ? queen || (v >= 20 && v <= 29) : queen || (v >= 40 && v <= 49);
  }

  std::int32_t side_ = 0;
  int king_ = 0;
  bool enPassant_ = false;
  KingSquare kings_;
  bool inCheck_ = false;
  int checkerCount_ = 0;  // the checkers, counted only in check with one king
  attacks::Checker checkers_[attacks::MostCheckers];
};

// Calls `visit(code, x, y, targets)` for every piece of `side` that has a
// target, rank by rank from a1.
template <class Board, class Visit>
void ForEachPieceWithTargets(const Board& b, std::int32_t side, BoardPoint enPassant, Visit&& visit) {
  PieceTargets t;
  for (int y = 1; y <= 8; ++y) {
    for (int x = 1; x <= 8; ++x) {
      const int code = b.at(x, y);
      if (code <= 0 || SideOf(code) != side) continue;
      CollectTargets(b, x, y, TypeOf(code), enPassant, t);
      if (t.count > 0) visit(code, x, y, t);
    }
  }
}

// Calls `add(from, to, trial)` for every target of every piece of `side`,
// in list order; `trial` tells whether the move may expose the king and so
// needs `test.Safe` before it counts as legal.
template <class Board, class Sink>
void ForEachCandidateMove(const Board& b, const LegalityTest<Board>& test, std::int32_t side, BoardPoint enPassant,
                          Sink&& add) {
  ForEachPieceWithTargets(b, side, enPassant, [&](int code, int x, int y, const PieceTargets& t) {
    const bool trial = test.NeedsTrial(b, code, x, y);
    for (int i = 0; i < t.count; ++i) add(10 * x + y, t.square[i], trial);
  });
}

// Whether the move of the piece on `from` to `to` leaves its king safe, by
// a trial when `trial` says it may not. The board is unchanged afterwards.
template <class Board>
bool Legal(Board& b, const LegalityTest<Board>& test, int from, int to, bool trial) {
  if (!trial) return true;
  const int code = b[from];
  b[from] = 0;
  const bool safe = test.Safe(b, code, from, to);
  b[from] = static_cast<std::int8_t>(code);
  return safe;
}

// Calls `add(from, to)` (square indices 10 * x + y) for every legal move of
// `side`. The board is lent for the trials and unchanged whenever `add` is
// called.
template <class Board, class Sink>
void ForEachLegalMove(Board& b, const LegalityTest<Board>& test, std::int32_t side, BoardPoint enPassant,
                      Sink&& add) {
  ForEachPieceWithTargets(b, side, enPassant, [&](int code, int x, int y, const PieceTargets& t) {
    const int from = 10 * x + y;
    if (!test.NeedsTrial(b, code, x, y)) {
      for (int i = 0; i < t.count; ++i) add(from, t.square[i]);
      return;
    }
    // The trials first, so that `add` sees the board as it stands.
    bool safe[legality::MaxTargets];
    b.at(x, y) = 0;
    for (int i = 0; i < t.count; ++i) safe[i] = test.Safe(b, code, from, t.square[i]);
    b.at(x, y) = code;
    for (int i = 0; i < t.count; ++i)
      if (safe[i]) add(from, t.square[i]);
  });
}

template <class Board, class Sink>
void ForEachLegalMove(Board& b, std::int32_t side, BoardPoint enPassant, Sink&& add) {
  ForEachLegalMove(b, LegalityTest<Board>(b, side, enPassant), side, enPassant, add);
}

}  // namespace Chess_Usercontrol
