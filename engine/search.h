#pragma once
// The fixed-depth negamax alpha-beta search over the byte board. It visits
// the moves of the step-by-step definition in the same order with the same
// values (copy-make, ordering by static score at two or more plies left,
// the promotion counters), so it chooses the same move with the same score;
// what differs is only how the work is done: no allocation per node, the
// legality test outward from the king, and at one ply left the legality of
// a move is settled only when the loop reaches it. Below the root, the side
// that has just moved is never in check (its move was legal), so whether the
// other king is attacked follows from the move alone. The evaluation's sums
// are carried from node to node and changed by each move, which gives the
// full pass's score without the pass.

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/evaluation.h"
#include "engine/move_generation.h"
#include "engine/search_board.h"
#include "rules/types.h"

namespace Chess_Usercontrol {

struct SearchMove {
  std::int8_t from = 0;  // square indices 10 * x + y
  std::int8_t to = 0;
  std::int8_t promoteTo = static_cast<std::int8_t>(ChessPieceType::Null);
  std::int32_t score = 0;
};

struct SearchSettings {
  ChessSide myside;
  ChessSide oppside;
  int maxDepth;  // a node of this depth records its best move
  BoardPoint enPassant;
  bool repetition;  // the game's history already repeats: every position scores 0
  const std::atomic<bool>* cancel = nullptr;
};

// Thrown out of a search whose cancel flag was raised.
struct SearchCancelled {};

class AlphaBetaSearch {
 public:
  explicit AlphaBetaSearch(const SearchSettings& settings);

  // The value of `board` for `side` to move, searched `depth` plies deep.
  int Run(const SearchBoard& board, int depth, ChessSide side, int alpha, int beta);

  // The best move the last node of depth maxDepth stored, its score set to
  // that node's value; none when no such node had a move.
  const std::optional<SearchMove>& BestMove() const { return best_; }

 private:
  // The most legal moves one side can have on a framed board: at most 64
  // pieces with at most 32 targets each.
  static constexpr int MaxNodeMoves = 64 * 32;

  using Terms = Evaluator::Terms;

  std::int32_t Score(const Terms& t) const { return settings_.repetition ? 0 : Evaluator::Score(t); }
  // `king` is the state of `side`'s king when the parent could tell it from
  // its move; nothing at the root, whose position may come from anywhere.
  int Node(SearchBoard& b, const Terms& terms, int depth, int side, int alpha, int beta, SearchMove* moves,
           const KingState* king);
  int LastPly(SearchBoard& b, const Terms& terms, int side, int beta, const KingState* king);
  LegalityTest<SearchBoard> TestFor(const SearchBoard& b, int side, const KingState* king) const;
  int NoMoveScore(const SearchBoard& b, int side, int depth) const;
  void Record(const SearchMove& move, int value);

  SearchSettings settings_;
  Evaluator evaluator_;
  std::vector<SearchMove> stack_;
  std::vector<std::int32_t> sortScores_, sortPositions_;
  std::vector<SearchMove> sortCopy_;
  std::optional<SearchMove> best_;
  int rootDepth_ = 0;
};

}  // namespace Chess_Usercontrol
