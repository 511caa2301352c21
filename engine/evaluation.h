#pragma once
// The static evaluation as one pass over the 64 squares, for any board type
// with `int at(int x, int y) const`. The piece-square terms of both sides are
// laid out once per point of view, so the pass is table lookups only.

#include <cstdint>

#include "engine/position_value.h"
#include "rules/types.h"

namespace Chess_Usercontrol {

// Material of the evaluation and the end-game test; kings and unknown kinds
// carry none.
constexpr std::int32_t Material(int type) {
  constexpr std::int32_t values[7] = {0, 100, 330, 320, 500, 900, 0};
  return type >= 1 && type <= 5 ? values[type] : 0;
}

inline constexpr std::int32_t EndGameMaterial = 1350;

// The side digit of `side`'s pieces as the evaluation counts them: 2 for
// White and 1 for anything else.
constexpr std::int32_t OwnDigit(ChessSide side) { return side == White ? 2 : 1; }

template <class Board>
bool IsEndGameOf(const Board& b, ChessSide eMySide) {
  const std::int32_t own = OwnDigit(eMySide);
  std::int32_t sums[2] = {0, 0};
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y) {
      const int v = b.at(x, y);
      if (v > 0) sums[SideOf(v) == own] += Material(TypeOf(v));
    }
  return sums[0] <= EndGameMaterial && sums[1] <= EndGameMaterial;
}

class Evaluator {
 public:
  Evaluator(ChessSide myside, ChessSide oppside) : own_(OwnDigit(myside)) {
    for (int x = 1; x <= 8; ++x) {
      for (int y = 1; y <= 8; ++y) {
        const BoardPoint pos(x, y);
        for (int mine = 0; mine < 2; ++mine) {
          const ChessSide side = mine ? myside : oppside;
          const std::int32_t sign = mine ? 1 : -1;
          const std::int32_t i = 10 * x + y;
          piece_[mine][1][i] = sign * (100 + GetPositionValue<clsPawn>(pos, side));
          piece_[mine][2][i] = sign * (330 + GetPositionValue<clsBishop>(pos, side));
          piece_[mine][3][i] = sign * (320 + GetPositionValue<clsKnight>(pos, side));
          piece_[mine][4][i] = sign * (500 + GetPositionValue<clsRook>(pos, side));
          piece_[mine][5][i] = sign * (900 + GetPositionValue<clsQueen>(pos, side));
          king_[mine][0][i] = sign * GetPositionValue<clsKing>(pos, side, false);
          king_[mine][1][i] = sign * GetPositionValue<clsKing>(pos, side, true);
        }
      }
    }
  }

  // The sums the score is made of. Every piece adds to them on its own, so
  // the search keeps them up to date move by move and gets the same score
  // as a full pass over the board.
  struct Terms {
    std::int32_t pieces = 0;  // material and square terms of all but kings
    std::int32_t kingMiddle = 0, kingEnd = 0;
    std::int32_t material[2] = {0, 0};  // [opposing, own]
    std::int32_t knights[2] = {0, 0};
    std::int32_t bishops[2][2] = {{0, 0}, {0, 0}};  // [opposing, own][square colour]
    std::int32_t pawnRookOrQueen = 0;
  };

  // Adds (sign 1) or removes (sign -1) the piece `code` on square index i.
  void Count(Terms& t, int code, int i, int sign) const {
    if (code <= 0) return;
    const int type = TypeOf(code);
    const int mine = SideOf(code) == own_;
    switch (type) {
      case 1:
      case 4:
      case 5: t.pawnRookOrQueen += sign; break;
      case 2: t.bishops[mine][((i / 10) + (i % 10)) & 1] += sign; break;
      case 3: t.knights[mine] += sign; break;
      case 6:
        t.kingMiddle += sign * king_[mine][0][i];
        t.kingEnd += sign * king_[mine][1][i];
        return;
      default: return;
    }
    t.pieces += sign * piece_[mine][type][i];
    t.material[mine] += sign * Material(type);
  }

  template <class Board>
  Terms Scan(const Board& b) const {
    Terms t;
    for (int x = 1; x <= 8; ++x)
      for (int y = 1; y <= 8; ++y) Count(t, b.at(x, y), 10 * x + y, 1);
    return t;
  }

  // The terms after `code` leaves `from` and `arriving` (the same piece, or
  // what it is promoted to) takes `to`, where `captured` stood.
  Terms AfterMove(Terms t, int code, int from, int arriving, int to, int captured) const {
    Count(t, code, from, -1);
    Count(t, captured, to, -1);
    Count(t, arriving, to, 1);
    return t;
  }

  // The score from the own side's view, without the repetition test (the
  // caller knows the history and asks once).
  static std::int32_t Score(const Terms& t) {
    const bool endGame = t.material[0] <= EndGameMaterial && t.material[1] <= EndGameMaterial;
    std::int32_t score = t.pieces + (endGame ? t.kingEnd : t.kingMiddle);
    const bool ownPair = t.bishops[1][0] > 0 && t.bishops[1][1] > 0;
    const bool oppPair = t.bishops[0][0] > 0 && t.bishops[0][1] > 0;
    if (ownPair) score += 10;
    if (oppPair) score -= 10;
    const bool ownBishop = t.bishops[1][0] > 0 || t.bishops[1][1] > 0;
    const bool oppBishop = t.bishops[0][0] > 0 || t.bishops[0][1] > 0;
    const bool bothColours = t.bishops[0][0] + t.bishops[1][0] > 0 && t.bishops[0][1] + t.bishops[1][1] > 0;
    const bool deadDraw = t.pawnRookOrQueen == 0 && t.knights[0] <= 1 && t.knights[1] <= 1 &&
                          !(t.knights[0] > 0 && oppBishop) && !(t.knights[1] > 0 && ownBishop) && !bothColours;
    if (deadDraw) return 0;
    if (endGame) {
      if (t.knights[1] > 0) score -= 10;
      if (t.knights[0] > 0) score += 10;
    }
    return score;
  }

  template <class Board>
  std::int32_t Evaluate(const Board& b) const {
    return Score(Scan(b));
  }

 private:
  std::int32_t own_;
  std::int32_t piece_[2][6][100] = {};  // [opposing, own][kind 1 ... 5][square]
  std::int32_t king_[2][2][100] = {};   // [opposing, own][end game][square]
};

}  // namespace Chess_Usercontrol
