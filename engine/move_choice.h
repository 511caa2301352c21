#pragma once
// The choice of the computer's move as a value: what GenerateMove hands
// back, gathered in one object so that a choice made on a worker thread can
// be handed to the main thread whole.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/board_state.h"
#include "rules/cls_move.h"
#include "rules/pieces.h"
#include "rules/types.h"

namespace Chess_Usercontrol {

struct MoveChoice {
  std::optional<clsMove> Move;  // nothing when Easy finds no legal move
  PointList Targets;            // the legal targets of the moving piece
  std::int32_t Depth = 0;       // plies searched; 0 at Easy
  std::uint64_t Nodes = 0;      // positions searched; 0 at Easy
};

// GenerateMove without the isProcessing flag. Raising `cancel` ends the
// search with SearchCancelled. With more than one thread the search shares
// its root's moves among them: the same move, score and depth.
MoveChoice ChooseMove(const BoardState& board, const std::vector<std::string>& arrFEN, ChessSide eSide,
                      GameDifficulty eDifficult, BoardPoint enPassant, const std::atomic<bool>* cancel = nullptr,
                      int threads = 1);

}  // namespace Chess_Usercontrol
