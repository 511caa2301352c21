/*
 * Answers move questions on a plain board: where a piece could go, which of those targets keep its
 * own king safe, and whether a side has a legal move left. The first comes from the piece classes
 * alone; the other two both go through legality::LegalTargets and differ in what their callback
 * returns. The queries leave the board as it was, while TryMove changes the one it is given.
 */
#include "rules/chess_rules.h"
#include "rules/legality.h"
#include "rules/targets.h"

namespace Chess_Usercontrol {

PointList clsChessRules::FindAllPossibleMove(const BoardState& board, BoardPoint pos, ChessPieceType type,
                                             BoardPoint enPassant) {
  switch (type) {
    case ChessPieceType::Pawn: return clsPawn::FindAllPossibleMove(board, pos, enPassant);
    case ChessPieceType::Bishop: return clsBishop::FindAllPossibleMove(board, pos);
    case ChessPieceType::Knight: return clsKnight::FindAllPossibleMove(board, pos);
    case ChessPieceType::Rook: return clsRook::FindAllPossibleMove(board, pos);
    case ChessPieceType::Queen: return clsQueen::FindAllPossibleMove(board, pos);
    case ChessPieceType::King: return clsKing::FindAllPossibleMove(board, pos);
    default: return {};
  }
}

PointList clsChessRules::FindAllLegalMove(const BoardState& board, BoardPoint square, ChessPieceType type,
                                          BoardPoint enPassant) {
  PointList legal;
  // Returning true asks for the next target, so the list is complete and keeps the generator's
  // order and repeats.
  legality::LegalTargets(board, square.X(), square.Y(), type, enPassant, [&](int x, int y) {
    legal.emplace_back(x, y);
    return true;
  });
  return legal;
}

// Moves the bare piece code and overwrites what stood on the target. PromoteTo is not looked at,
// so a caller places the promoted piece itself afterwards.
void clsChessRules::TryMove(BoardState& board, const clsMove& move) {
  const std::int32_t v = board.at(move.CurPos);
  board.at(move.NewPos) = v;
  board.at(move.CurPos) = 0;
}

bool clsChessRules::CanMove(const PointList& list, BoardPoint square) {
  for (const BoardPoint& p : list)
    if (p == square) return true;
  return false;
}

bool clsChessRules::LegalMoveAvaiable(const BoardState& board, std::int32_t side, BoardPoint enPassant) {
  for (int x = 1; x <= 8; ++x) {
    for (int y = 1; y <= 8; ++y) {
      const std::int32_t v = board.at(x, y);
      if (v <= 0 || SideOf(v) != side) continue;
      const auto type = static_cast<ChessPieceType>(TypeOf(v));
      // Returning false ends the search at the first legal target, which is already counted by
      // then, so the result is 1 and not 0.
      if (legality::LegalTargets(board, x, y, type, enPassant, [](int, int) { return false; }) > 0) return true;
    }
  }
  return false;
}

}  // namespace Chess_Usercontrol
