// The evaluation's operations over the rules' board.

#include "engine/evaluation.h"

#include "engine/chess_engine.h"
#include "rules/move_generation.h"

namespace Chess_Usercontrol {

// A repetition in the history settles the score before the board is looked at. Otherwise the call
// fills a whole Evaluator's tables for the current sides, a cost repeated on every call.
std::int32_t clsChessEngine::Evaluate(const BoardState& BoardState, const std::vector<std::string>& arrFEN) {
  if (CheckThreefoldRepetition(arrFEN)) return 0;
  return Evaluator(Myside, OppSide).Evaluate(BoardState);
}

bool clsChessEngine::IsEndGame(const BoardState& BoardState, ChessSide eMySide) {
  return IsEndGameOf(BoardState, eMySide);
}

std::int32_t clsChessEngine::Mobility(ChessSide eSide, const BoardState& BoardState, BoardPoint enPassant) {
  // The moves are generated on a copy, so the caller's board stays untouched.
  Chess_Usercontrol::BoardState trial = BoardState;
  std::int32_t count = 0;
  ForEachLegalMove(trial, eSide, enPassant, [&](int, int) { ++count; });
  return count;
}

// Every piece that is not Myside's counts for the other side.
std::int32_t clsChessEngine::Mobility(const BoardState& BoardState, BoardPoint enPassant) {
  Chess_Usercontrol::BoardState trial = BoardState;
  const std::int32_t own = OwnDigit(Myside);
  std::int32_t count = 0;
  // Each side digit is generated separately and adds or subtracts its moves: 20 own moves against
  // 25 others give -5.
  for (int side = 0; side <= 9; ++side)
    ForEachLegalMove(trial, side, enPassant, [&](int, int) { count += side == own ? 1 : -1; });
  return count;
}

}  // namespace Chess_Usercontrol
