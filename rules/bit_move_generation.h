#pragma once
// The legal moves of a side on a board held as sets (BoardSets), found set
// by set: the pieces pinned to their king and the pieces giving check are
// found once, after which a piece's legal targets are its attacks cut down
// by them, and only the king's targets need a test each. The moves are those
// of the rules on the same board (no castling, no en passant; a promotion
// counts as four moves, one for each piece it may become).

#include <cstdint>

#include "rules/attack_tables.h"
#include "rules/board_sets.h"
#include "rules/bitboard.h"

namespace Chess_Usercontrol {

// What the legality of the moves of a side needs, found once a position.
struct MoveLimits {
  int side, other;
  int king;  // the side's king's square
  bits::Bitboard own, enemy, occupied;
  bits::Bitboard checkers;
  bits::Bitboard pinned;   // own pieces that may move only along the line from their king
  bits::Bitboard allowed;  // where a piece other than the king may go: off its side, and ending a check
};

inline MoveLimits LimitsOf(const BoardSets& b, int side) {
  using namespace bits;
  MoveLimits m;
  m.side = side;
  m.other = side == White ? Black : White;
  m.king = b.King(side);
  m.own = b.sides[side];
  m.enemy = b.sides[m.other];
  m.occupied = m.own | m.enemy;
  m.checkers = AttackersOf(b, m.king, m.occupied, m.other);
  m.pinned = 0;
  const Bitboard snipers = m.enemy & ((RookAttacks(m.king, 0) & (b.kinds[4] | b.kinds[5])) |
                                      (BishopAttacks(m.king, 0) & (b.kinds[2] | b.kinds[5])));
  ForEachSquare(snipers, [&](int s) {
    const Bitboard between = Between(m.king, s) & m.occupied;
    if (between != 0 && !Several(between)) m.pinned |= between & m.own;
  });
  if (m.checkers == 0)
    m.allowed = ~m.own;
  else if (Several(m.checkers))
    m.allowed = 0;
  else
    m.allowed = m.checkers | Between(m.king, Lowest(m.checkers));
  return m;
}

// The squares a non-pawn piece of kind `type` on s attacks.
inline bits::Bitboard PieceAttacks(int type, int s, bits::Bitboard occupied) {
  using namespace bits;
  switch (type) {
    case 2: return BishopAttacks(s, occupied);
    case 3: return KnightAttacks(s);
    case 4: return RookAttacks(s, occupied);
    case 5: return QueenAttacks(s, occupied);
    default: return KingAttacks(s);
  }
}

// The king's legal targets: its steps off its side onto squares no enemy
// attacks once it has left its square.
inline bits::Bitboard KingTargets(const BoardSets& b, const MoveLimits& m) {
  using namespace bits;
  Bitboard targets = 0;
  const Bitboard without = m.occupied ^ Bit(m.king);
  ForEachSquare(KingAttacks(m.king) & ~m.own, [&](int t) {
    if (AttackersOf(b, t, without, m.other) == 0) targets |= Bit(t);
  });
  return targets;
}

// The legal targets of the own piece of kind `type` (not a pawn, not the
// king) on s.
inline bits::Bitboard PieceTargetSet(const MoveLimits& m, int type, int s) {
  using namespace bits;
  Bitboard t = PieceAttacks(type, s, m.occupied) & m.allowed;
  if (m.pinned & Bit(s)) t &= Line(m.king, s);
  return t;
}

// The pawn moves of a set of own pawns, by kind: one step, two steps, and
// takes towards file a and towards file h, each as the set of target squares
// (a pawn's origin is its target one or two ranks back, and a file across).
struct PawnMoves {
  bits::Bitboard step, jump, takeLeft, takeRight;
};

inline PawnMoves PawnMovesOf(const MoveLimits& m, bits::Bitboard pawns) {
  using namespace bits;
  const Bitboard empty = ~m.occupied;
  PawnMoves p;
  if (m.side == White) {
    p.step = Up(pawns) & empty;
    p.jump = Up(p.step & RankMask(3)) & empty;
    p.takeLeft = Up(Left(pawns)) & m.enemy;
    p.takeRight = Up(Right(pawns)) & m.enemy;
  } else {
    p.step = Down(pawns) & empty;
    p.jump = Down(p.step & RankMask(6)) & empty;
    p.takeLeft = Down(Left(pawns)) & m.enemy;
    p.takeRight = Down(Right(pawns)) & m.enemy;
  }
  p.step &= m.allowed;
  p.jump &= m.allowed;
  p.takeLeft &= m.allowed;
  p.takeRight &= m.allowed;
  return p;
}

// The rank a pawn of `side` promotes on.
constexpr bits::Bitboard PromotionRank(int side) { return bits::RankMask(side == White ? 8 : 1); }

// The number of legal moves of `side`.
inline std::uint64_t CountLegalMoves(const BoardSets& b, int side) {
  using namespace bits;
  const MoveLimits m = LimitsOf(b, side);
  std::uint64_t n = static_cast<std::uint64_t>(Count(KingTargets(b, m)));
  if (m.allowed == 0) return n;
  const Bitboard last = PromotionRank(side);
  auto pawnCount = [&](const PawnMoves& p) {
    return Count(p.step) + Count(p.jump) + Count(p.takeLeft) + Count(p.takeRight) +
           3 * (Count(p.step & last) + Count(p.takeLeft & last) + Count(p.takeRight & last));
  };
  const Bitboard pawns = b.Of(1, side);
  n += static_cast<std::uint64_t>(pawnCount(PawnMovesOf(m, pawns & ~m.pinned)));
  ForEachSquare(pawns & m.pinned, [&](int s) {
    PawnMoves p = PawnMovesOf(m, Bit(s));
    const Bitboard line = Line(m.king, s);
    p = {p.step & line, p.jump & line, p.takeLeft & line, p.takeRight & line};
    n += static_cast<std::uint64_t>(pawnCount(p));
  });
  for (int type = 2; type <= 5; ++type)
    ForEachSquare(b.Of(type, side), [&](int s) { n += static_cast<std::uint64_t>(Count(PieceTargetSet(m, type, s))); });
  return n;
}

// The legal targets of the own pawn on s, a promotion once.
inline bits::Bitboard PawnTargets(const MoveLimits& m, int s) {
  using namespace bits;
  const PawnMoves p = PawnMovesOf(m, Bit(s));
  const Bitboard t = p.step | p.jump | p.takeLeft | p.takeRight;
  return m.pinned & Bit(s) ? t & Line(m.king, s) : t;
}

// The legal targets of the own piece of kind `type` on s, a promotion once.
inline bits::Bitboard LegalTargets(const BoardSets& b, const MoveLimits& m, int type, int s) {
  if (type == 6) return KingTargets(b, m);
  if (m.allowed == 0) return 0;
  return type == 1 ? PawnTargets(m, s) : PieceTargetSet(m, type, s);
}

// Whether the own piece of kind `type` on `from` may legally go to `to`,
// tested alone: cheaper than the limits when one move is asked about.
inline bool IsLegalMove(const BoardSets& b, int side, int type, int from, int to) {
  using namespace bits;
  MoveLimits m;
  m.side = side;
  m.other = side == White ? Black : White;
  m.own = b.sides[side];
  m.enemy = b.sides[m.other];
  m.occupied = m.own | m.enemy;
  m.king = type == 6 ? to : b.King(side);
  m.checkers = m.pinned = 0;
  m.allowed = ~m.own;
  const Bitboard reach = type == 1 ? PawnTargets(m, from) : PieceAttacks(type, from, m.occupied) & m.allowed;
  if ((reach & Bit(to)) == 0) return false;
  // The king's square after the move must be free of attacks, the captured
  // piece gone and the lines through both squares changed.
  return (AttackersOf(b, m.king, (m.occupied ^ Bit(from)) | Bit(to), m.other) & ~Bit(to)) == 0;
}

// Calls `visit(from, to, type)` for every legal move of `side`, kind by
// kind (not in the rules' order), a promotion once: its four pieces are the
// caller's to play.
template <class Visit>
void ForEachLegalMove(const BoardSets& b, int side, Visit&& visit) {
  using namespace bits;
  const MoveLimits m = LimitsOf(b, side);
  for (int type = 1; type <= 6; ++type)
    ForEachSquare(b.Of(type, side),
                  [&](int s) { ForEachSquare(LegalTargets(b, m, type, s), [&](int t) { visit(s, t, type); }); });
}

}  // namespace Chess_Usercontrol
