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

  // The score from the own side's view, without the repetition test (the
  // caller knows the history and asks once).
  template <class Board>
  std::int32_t Evaluate(const Board& b) const {
    std::int32_t score = 0, kingMiddle = 0, kingEnd = 0;
    std::int32_t material[2] = {0, 0}, knights[2] = {0, 0};
    unsigned bishops[2] = {0, 0};  // bit 0: on an even square, bit 1: on an odd one
    bool pawnRookOrQueen = false;
    for (int x = 1; x <= 8; ++x) {
      for (int y = 1; y <= 8; ++y) {
        const int v = b.at(x, y);
        if (v <= 0) continue;
        const int type = TypeOf(v);
        const int mine = SideOf(v) == own_;
        const int i = 10 * x + y;
        switch (type) {
          case 1:
          case 4:
          case 5: pawnRookOrQueen = true; break;
          case 2: bishops[mine] |= 1u << ((x + y) & 1); break;
          case 3: ++knights[mine]; break;
          case 6:
            kingMiddle += king_[mine][0][i];
            kingEnd += king_[mine][1][i];
            continue;
          default: continue;
        }
        score += piece_[mine][type][i];
        material[mine] += Material(type);
      }
    }
    const bool endGame = material[0] <= EndGameMaterial && material[1] <= EndGameMaterial;
    score += endGame ? kingEnd : kingMiddle;
    if (bishops[1] == 3u) score += 10;
    if (bishops[0] == 3u) score -= 10;
    const bool deadDraw = !pawnRookOrQueen && knights[0] <= 1 && knights[1] <= 1 &&
                          !(knights[0] > 0 && bishops[0]) && !(knights[1] > 0 && bishops[1]) &&
                          (bishops[0] | bishops[1]) != 3u;
    if (deadDraw) return 0;
    if (endGame) {
      if (knights[1] > 0) score -= 10;
      if (knights[0] > 0) score += 10;
    }
    return score;
  }

 private:
  std::int32_t own_;
  std::int32_t piece_[2][6][100] = {};  // [opposing, own][kind 1 ... 5][square]
  std::int32_t king_[2][2][100] = {};   // [opposing, own][end game][square]
};

}  // namespace Chess_Usercontrol
