#include "tests/reference/reference_rules.h"

#include "rules/chess_rules.h"
#include "rules/targets.h"

namespace reference {

using namespace Chess_Usercontrol;

bool IsChecked(const BoardState& board, std::int32_t side) {
  const BoardState copy = board;
  const BoardPoint king = clsKing::FindKingPosition(copy, side);
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 8; ++x) {
      const std::int32_t v = copy.at(x, y);
      if (v <= 0 || v % 10 == side) continue;
      for (const BoardPoint& t : clsChessRules::FindAllPossibleMove(copy, BoardPoint(x, y), targets::TypeByRange(v)))
        if (t == king) return true;
    }
  return false;
}

PointList FindAllLegalMove(const BoardState& board, BoardPoint square, ChessPieceType type) {
  PointList possible = clsChessRules::FindAllPossibleMove(board, square, type);
  if (possible.empty()) return possible;
  BoardState d = board;
  const std::int32_t side = board.at(square) % 10;
  const std::int32_t mover = static_cast<std::int32_t>(type) * 10 + side;
  PointList legal;
  for (const BoardPoint& t : possible) {
    const std::int32_t r = d.at(t);
    d.at(t) = mover;
    d.at(square) = 0;
    if (!IsChecked(d, side)) legal.push_back(t);
    d.at(square) = d.at(t);
    d.at(t) = r;
  }
  return legal;
}

}  // namespace reference
