#pragma once
// The mate search as a puzzle in play asks it: side 1 (the player) is to
// force mate within the moves the puzzle has left, side 2 (the computer)
// defends. Every answer comes from a fresh table, each search within
// ProofBudget positions, so it follows from the board alone and no position
// keeps a worker busy for long. Raising `cancel` ends any of them with
// SearchCancelled.
//
// "Moves" count side 1's moves, the mating move included.

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "engine/mate_search.h"
#include "engine/move_choice.h"
#include "engine/search.h"
#include "rules/board_state.h"

namespace Chess_Usercontrol {

// Side 1 to move: the fewest moves in which it forces mate, at most
// MaxPuzzleMoves; 0 when it cannot, or the budget does not tell.
int PuzzleMovesToMate(const BoardState& board, const std::atomic<bool>* cancel = nullptr);

enum class PuzzleMoveVerdict { Winning, NotWinning, Undecided };

// `after`: the board after a move of side 1, side 2 to move; `movesLeft`:
// the moves side 1 had, this one included. Winning when the move mates, or
// side 1 still mates within the rest against every defence. A move that
// leaves side 1's own king attacked never wins. Undecided when the budget
// runs out first.
PuzzleMoveVerdict JudgePuzzleMove(const BoardState& after, int movesLeft, const std::atomic<bool>* cancel = nullptr);

// Side 2 to move, side 1 having `movesLeft` moves for the mate: the defence
// that holds out longest when the mate is forced; when it is out of reach
// (or the budget does not tell), the move of the Hard search. A promotion
// is to a queen, the only piece the computer takes.
MoveChoice ChoosePuzzleReply(const BoardState& board, const std::vector<std::string>& arrFEN, int movesLeft,
                             BoardPoint enPassant, const std::atomic<bool>* cancel = nullptr);

// Side 1 to move: the first move of a shortest forced mate within
// `movesLeft`; nothing when there is none within the budget.
std::optional<MateMove> PuzzleHint(const BoardState& board, int movesLeft, const std::atomic<bool>* cancel = nullptr);

// Side 1 to move: a shortest forced mate within `movesLeft` as the moves of
// both sides in turn, side 2 defending as ChoosePuzzleReply does, the last
// move mating; empty when there is none within the budget.
std::vector<MateMove> PuzzleSolution(const BoardState& board, int movesLeft, const std::atomic<bool>* cancel = nullptr);

}  // namespace Chess_Usercontrol
