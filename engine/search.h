#pragma once
// The fixed-depth negamax alpha-beta search over the byte board. It visits
// the moves of the step-by-step definition with the same values (copy-make,
// ordering by static score at two or more plies left, the promotion
// counters), so it chooses the same move with the same score; what differs
// is how the work is done: no allocation per node, the legality test
// outward from the king, and at one ply left the legality of a move is
// settled only when the loop reaches it. Below the root, the side that has
// just moved is never in check (its move was legal), so whether the other
// king is attacked follows from the move alone. The evaluation's sums are
// carried from node to node and changed by each move, which gives the full
// pass's score without the pass.
//
// A move choice searches below the root in another order, with a table of
// proven bounds and null windows, and still gets the same move and score:
// - The definition fixes a tree. A node's moves, and which piece each
//   promotion is tried as (by its place in the node's sorted order), depend
//   only on the position and the depth left; so does every leaf's score.
//   Every node has one minimax value V(position, side, depth left).
// - Fail-soft alpha-beta in any order, given a window (a, b), returns r
//   with: r <= a means V <= r, r >= b means V >= r, otherwise r == V. This
//   holds at a node whenever it holds for what its children return, so
//   also for bounds taken from the table (kept per position, side and depth
//   left) and for a null window followed by a full one where needed.
// - The root keeps the literal order and window. Its first move gets
//   (-50000, 50000), which holds every value when the board has at most 40
//   pieces, so its value is exact. Each later move gets (best, 50000): it
//   comes back above best exactly when its value is above best, and then
//   exactly. So the root ends on the first move in its order with the
//   highest value, and that value, as the literal walk does.
// - Below the root, on a board of the usual kind without en passant, the
//   moves come from the board as sets of squares (rules/board_sets.h):
//   the same legal moves, found without trials, in another order. A node
//   where a pawn may promote takes them in the literal order, which
//   decides the promotions' pieces.
// - A side that can take a king of the other wins at once: the node scores
//   KingTakenScore and, where it records, its first such capture in list
//   order. Below the root every move was legal, so the side that has just
//   moved has its king safe: a king can only be taken there when a side has
//   two, and those boards are walked literally.
// Only the node counts differ. A plain AlphaBeta call with another window
// or depth walks the literal tree, where inner nodes can record moves. On
// several threads the root's later moves are shared among workers, each
// tested against the best exact value so far (see RootInParallel), which
// ends on the same move and value by the same argument.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/evaluation.h"
#include "rules/board_sets.h"
#include "rules/move_generation.h"
#include "rules/search_board.h"
#include "engine/search_table.h"
#include "rules/types.h"

namespace Chess_Usercontrol {

struct SearchMove {
  std::int8_t from = 0;  // square indices 10 * x + y
  std::int8_t to = 0;
  std::int8_t promoteTo = static_cast<std::int8_t>(ChessPieceType::Null);
  bool trial = false;  // legality not yet settled: needs a trial on the board
  std::int32_t score = 0;
};

struct SearchSettings {
  ChessSide myside;
  ChessSide oppside;
  int maxDepth;  // a node of this depth records its best move
  BoardPoint enPassant;
  bool repetition;  // the game's history already repeats: every position scores 0
  const std::atomic<bool>* cancel = nullptr;
  // A move choice with more than one shares its root's moves among that
  // many threads; the move, score and depth stay the same, the node count
  // does not.
  int threads = 1;
};

// The value of a node with `depth` plies left whose side to move can take
// a king of the other: above every mate, which is a king taken two plies
// later (a side mated with d plies left scores -10000 - d).
constexpr int KingTakenScore(int depth) { return 10001 + depth; }

// Thrown out of a search whose cancel flag was raised.
struct SearchCancelled {};

class AlphaBetaSearch {
 public:
  explicit AlphaBetaSearch(const SearchSettings& settings);
  ~AlphaBetaSearch();
  AlphaBetaSearch(const AlphaBetaSearch&) = delete;
  AlphaBetaSearch& operator=(const AlphaBetaSearch&) = delete;

  // The value of `board` for `side` to move, searched `depth` plies deep.
  int Run(const SearchBoard& board, int depth, ChessSide side, int alpha, int beta);

  // The best move the last node of depth maxDepth stored, its score set to
  // that node's value; none when no such node had a move.
  const std::optional<SearchMove>& BestMove() const { return best_; }

  // The positions the last Run searched, each counted where the literal
  // algorithm would call its search: every node down to the evaluated
  // leaves. A fixed number per position, so it shows any change in what
  // the search visits.
  std::uint64_t Nodes() const { return nodes_; }

 private:
  // The most legal moves one side can have on a framed board: at most 64
  // pieces with at most 32 targets each.
  static constexpr int MaxNodeMoves = 64 * 32;

  using Terms = Evaluator::Terms;

  std::int32_t Score(const Terms& t) const { return settings_.repetition ? 0 : Evaluator::Score(t); }
  // `king` is the state of `side`'s king when the parent could tell it from
  // its move; nothing at the root, whose position may come from anywhere.
  // `sets` is the same board as sets of squares, when the search uses them
  // (see Run).
  int Node(SearchBoard& b, const Terms& terms, std::uint64_t key, int depth, int side, int alpha, int beta,
           SearchMove* moves, const KingState* king, const BoardSets* sets);
  // The steps of a node with two or more plies left (search.cpp).
  struct NodeState;
  struct Child;
  static int CollectBySets(const BoardSets& sets, int side, SearchMove* moves);
  int Collect(SearchBoard& b, const LegalityTest<SearchBoard>& test, int side, bool reorder, SearchMove* moves,
              bool& promoting) const;
  int SearchInListOrder(NodeState& node, SearchMove* moves, int n);
  void SearchBestFirst(NodeState& node, SearchMove* moves, int n, const SearchTable::Entry* known);
  void ScoreForAnyOrder(const NodeState& node, SearchMove* moves, int n) const;
  void SearchPromotionsInListOrder(NodeState& node, SearchMove* moves, int n, const SearchTable::Entry* known);
  void SortMoves(SearchMove* moves, int n, bool descending);
  void Store(std::uint64_t sideKey, const NodeState& node, int alpha);
  bool SearchChild(NodeState& node, SearchMove& m);
  int ChildValue(const NodeState& node, Child& c);
  int SearchAt(const NodeState& node, Child& c, int low, int high);
  int LastPly(SearchBoard& b, const Terms& terms, int side, int beta, const KingState* king);
  int LastPlyBySets(const SearchBoard& b, const BoardSets& sets, const Terms& terms, int side, int beta);
  // The score after a move of `code` that captures and promotes nothing.
  struct Standing {
    std::int32_t score;
    bool zero;  // every such move scores 0
    bool endGame;
  };
  Standing StandingOf(const Terms& t) const {
    return {Score(t), settings_.repetition || Evaluator::ScoresZero(t), Evaluator::EndGame(t)};
  }
  std::int32_t QuietScore(const Standing& s, int code, int from, int to) const {
    return s.zero ? 0 : evaluator_.QuietScore(s.score, s.endGame, code, from, to);
  }
  LegalityTest<SearchBoard> TestFor(const SearchBoard& b, int side, const KingState* king) const;
  int LeafValue(const SearchBoard& b, const Terms& terms, const Standing& standing, int code, int from, int to,
                int arriving) const;
  int NoMoveScore(const SearchBoard& b, int side, int depth) const;
  // When `side` can take a king of the other: the node's value, its move
  // recorded where a node of this depth records.
  std::optional<int> TakeKing(const SearchBoard& b, int depth, int side);
  bool ScoreInListOrder(const SearchBoard& b, const Terms& terms, SearchMove* moves, int n) const;
  // Plays `m` (its piece arriving as `arriving`) from b into c; the child's
  // terms into childTerms; returns the child's key.
  std::uint64_t Play(const SearchBoard& b, const Terms& terms, std::uint64_t key, const SearchMove& m, int arriving,
                     SearchBoard& c, Terms& childTerms) const;
  void Prepare(int depth);
  int RootInParallel(SearchBoard& b, const Terms& terms, std::uint64_t key, int depth, int side, int alpha, int beta,
                     const BoardSets* sets);
  void Record(const SearchMove& move, int value);

  SearchSettings settings_;
  Evaluator evaluator_;
  std::vector<SearchMove> stack_;
  std::vector<std::int32_t> sortScores_, sortPositions_;
  std::vector<SearchMove> sortCopy_;
  std::optional<SearchMove> best_;
  int rootDepth_ = 0;
  std::uint64_t nodes_ = 0;
  // Per side to move, the last move that cut a node with one ply left off.
  struct Reply {
    std::int8_t from = 0, to = 0, code = 0;
  };
  Reply replies_[10];
  bool StillAMove(SearchBoard& b, const LegalityTest<SearchBoard>& test, const Reply& reply) const;
  // Whether this run may search in any order with the table's help (see
  // Run); otherwise it walks the tree exactly as the literal algorithm.
  bool exact_ = false;
  // Whether this run's nodes below the root carry the board as sets of
  // squares (in any order, on boards of the usual kind).
  bool sets_ = false;
  // Whether a king may be taken below the root (a side has two kings), so
  // that every node looks for the capture.
  bool kingsAtRisk_ = false;
  // The root's value by the last shallower search, when there was one.
  bool guessed_ = false;
  int guess_ = 0;
  std::unique_ptr<SearchTable> table_;  // borrowed while searching in any order
};

}  // namespace Chess_Usercontrol
