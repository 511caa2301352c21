#pragma once
// The static evaluation as one pass over the 64 squares, for any board type
// with `int at(int x, int y) const`. Everything a piece adds to the score is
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
  // The sums the score is made of. Every piece adds to them on its own, so
  // the search keeps them up to date move by move and gets the same score
  // as a full pass over the board.
  enum Count {
    OppMaterial,
    OwnMaterial,
    OppKnights,
    OwnKnights,
    OppBishopsEven,  // bishops on squares where x + y is even
    OppBishopsOdd,
    OwnBishopsEven,
    OwnBishopsOdd,
    PawnsRooksQueens,
    Counts
  };
  struct Terms {
    std::int32_t middle = 0;  // material and square terms, kings by KingTable
    std::int32_t end = 0;     // the same with kings by KingTableEndGame
    std::int32_t count[Counts] = {};
  };

  Evaluator(ChessSide myside, ChessSide oppside) {
    const std::int32_t own = OwnDigit(myside);
    for (int code = 10; code <= 69; ++code) {
      const int type = TypeOf(code);
      if (type > 6) continue;
      const int mine = SideOf(code) == own;
      kind_[code] = static_cast<std::int8_t>(1 + 6 * mine + (type - 1));
      bishop_[kind_[code]] = type == 2;
    }
    for (int mine = 0; mine < 2; ++mine) {
      const ChessSide side = mine ? myside : oppside;
      const std::int32_t sign = mine ? 1 : -1;
      for (int type = 1; type <= 6; ++type) {
        const int k = 1 + 6 * mine + (type - 1);
        for (int x = 1; x <= 8; ++x) {
          for (int y = 1; y <= 8; ++y) {
            const BoardPoint pos(x, y);
            const int i = 10 * x + y;
            std::int32_t middle = 0, end = 0;
            switch (type) {
              case 1: middle = end = 100 + GetPositionValue<clsPawn>(pos, side); break;
              case 2: middle = end = 330 + GetPositionValue<clsBishop>(pos, side); break;
              case 3: middle = end = 320 + GetPositionValue<clsKnight>(pos, side); break;
              case 4: middle = end = 500 + GetPositionValue<clsRook>(pos, side); break;
              case 5: middle = end = 900 + GetPositionValue<clsQueen>(pos, side); break;
              default:
                middle = GetPositionValue<clsKing>(pos, side, false);
                end = GetPositionValue<clsKing>(pos, side, true);
                break;
            }
            middle_[k][i] = sign * middle;
            end_[k][i] = sign * end;
          }
        }
        for (int odd = 0; odd < 2; ++odd) {
          std::int32_t* d = count_[k][odd];
          d[mine ? OwnMaterial : OppMaterial] = Material(type);
          if (type == 3) d[mine ? OwnKnights : OppKnights] = 1;
          if (type == 2) d[(mine ? OwnBishopsEven : OppBishopsEven) + odd] = 1;
          if (type == 1 || type == 4 || type == 5) d[PawnsRooksQueens] = 1;
        }
      }
    }
    for (int i = 0; i < 100; ++i) odd_[i] = static_cast<std::int8_t>((i / 10 + i % 10) & 1);
  }

  // Adds (sign 1) or removes (sign -1) the piece `code` on square index i.
  void Add(Terms& t, int code, int i, int sign) const {
    const int k = Kind(code);
    if (k == 0) return;
    t.middle += sign * middle_[k][i];
    t.end += sign * end_[k][i];
    const std::int32_t* d = count_[k][odd_[i]];
    for (int j = 0; j < Counts; ++j) t.count[j] += sign * d[j];
  }

  template <class Board>
  Terms Scan(const Board& b) const {
    Terms t;
    for (int x = 1; x <= 8; ++x)
      for (int y = 1; y <= 8; ++y) Add(t, b.at(x, y), 10 * x + y, 1);
    return t;
  }

  // The terms after `code` leaves `from` and `arriving` (the same piece, or
  // what it is promoted to) takes `to`, where `captured` stood.
  Terms AfterMove(Terms t, int code, int from, int arriving, int to, int captured) const {
    // Most moves keep their piece and what it counts (only a bishop's
    // counts depend on its square colour): its square terms change, and
    // the captured piece leaves.
    const int k = Kind(code);
    if (arriving == code && (odd_[from] == odd_[to] || !bishop_[k])) {
      t.middle += middle_[k][to] - middle_[k][from];
      t.end += end_[k][to] - end_[k][from];
      if (captured != 0) Add(t, captured, to, -1);
      return t;
    }
    Add(t, code, from, -1);
    Add(t, captured, to, -1);
    Add(t, arriving, to, 1);
    return t;
  }

  // The score from the own side's view, without the repetition test (the
  // caller knows the history and asks once).
  static std::int32_t Score(const Terms& t) {
    if (ScoresZero(t)) return 0;
    const bool endGame = EndGame(t);
    return (endGame ? t.end : t.middle) + CountTerms(t, endGame);
  }

  // Whether the counts alone make the score 0, whatever the squares.
  static bool ScoresZero(const Terms& t) {
    const std::int32_t* c = t.count;
    if (c[PawnsRooksQueens] != 0 || c[OwnKnights] > 1 || c[OppKnights] > 1) return false;
    const bool ownBishop = c[OwnBishopsEven] + c[OwnBishopsOdd] > 0;
    const bool oppBishop = c[OppBishopsEven] + c[OppBishopsOdd] > 0;
    const bool bothColours = c[OwnBishopsEven] + c[OppBishopsEven] > 0 && c[OwnBishopsOdd] + c[OppBishopsOdd] > 0;
    return !(c[OwnKnights] > 0 && ownBishop) && !(c[OppKnights] > 0 && oppBishop) && !bothColours;
  }

  static bool EndGame(const Terms& t) {
    return t.count[OppMaterial] <= EndGameMaterial && t.count[OwnMaterial] <= EndGameMaterial;
  }

  // A move that captures nothing and promotes nothing keeps every count, so
  // it changes the score by its piece's square terms alone (unless the
  // counts make every score 0): the score after it, from Score(t) and the
  // end-game test of t.
  std::int32_t QuietScore(std::int32_t score, bool endGame, int code, int from, int to) const {
    const int k = Kind(code);
    return score + (endGame ? end_[k][to] - end_[k][from] : middle_[k][to] - middle_[k][from]);
  }

  // What the piece `code` adds on each square index, in the end game or
  // the middle game.
  const std::int32_t* SquareTerms(int code, bool endGame) const {
    const int k = Kind(code);
    return endGame ? end_[k] : middle_[k];
  }

  template <class Board>
  std::int32_t Evaluate(const Board& b) const {
    return Score(Scan(b));
  }

 private:
  // The bishop pairs and, in the end game, the knights.
  static std::int32_t CountTerms(const Terms& t, bool endGame) {
    const std::int32_t* c = t.count;
    std::int32_t score = 0;
    if (c[OwnBishopsEven] > 0 && c[OwnBishopsOdd] > 0) score += 10;
    if (c[OppBishopsEven] > 0 && c[OppBishopsOdd] > 0) score -= 10;
    if (endGame) {
      if (c[OwnKnights] > 0) score -= 10;
      if (c[OppKnights] > 0) score += 10;
    }
    return score;
  }

  int Kind(int code) const { return static_cast<unsigned>(code) < 128 ? kind_[code] : 0; }

  // Each code of a piece the evaluation knows gets a kind 1 ... 12 (six
  // opposing, six own); 0 for everything else.
  std::int8_t kind_[128] = {};
  bool bishop_[13] = {};
  std::int8_t odd_[100] = {};
  std::int32_t middle_[13][100] = {};
  std::int32_t end_[13][100] = {};
  std::int32_t count_[13][2][Counts] = {};
};

}  // namespace Chess_Usercontrol
