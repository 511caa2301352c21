#pragma once
// The rules' side of the engine class: the generator dispatch, legal moves,
// applying a move and the verdict on a position. The computer opponent's
// clsChessEngine extends this class, so every operation here is also
// reachable as clsChessEngine::Name.

#include <cstdint>
#include <string>
#include <vector>

#include "rules/board_state.h"
#include "rules/cls_move.h"
#include "rules/pieces.h"
#include "rules/types.h"

namespace Chess_Usercontrol {

class clsChessRules {
 public:
  // Targets of the piece kind given (not compared with the square's code);
  // an empty list for Null or any other value. `enPassant`, here and below,
  // is the match's en-passant target: (0, 0), the default, for none.
  static PointList FindAllPossibleMove(const BoardState& board, BoardPoint pos, ChessPieceType type,
                                       BoardPoint enPassant = {});
  // The targets of FindAllPossibleMove that leave the mover's king safe, in
  // the same order, repeats kept.
  static PointList FindAllLegalMove(const BoardState& board, BoardPoint square, ChessPieceType type,
                                    BoardPoint enPassant = {});
  // Moves whatever stands on CurPos to NewPos; nothing else (no promotion).
  static void TryMove(BoardState& board, const clsMove& move);
  static bool CanMove(const PointList& list, BoardPoint square);
  static bool LegalMoveAvaiable(const BoardState& board, std::int32_t side, BoardPoint enPassant = {});

  // `justMoved` is the side that made the last move.
  static GameStatus GetGameStatus(const BoardState& board, const std::vector<std::string>& history,
                                  ChessSide justMoved, BoardPoint enPassant = {});
  static bool CheckThreefoldRepetition(const std::vector<std::string>& history);
  static bool CheckInsufficientMaterial(const BoardState& board, std::int32_t side);
};

}  // namespace Chess_Usercontrol
