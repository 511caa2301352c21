#pragma once
// A forced-mate search by the game's own rules, used to accept, grade and
// replay puzzles, and by the game to defend and judge moves in them. Moves are the legal targets of the rules, a
// promoting pawn becoming any of the four pieces. There is no castling and no en passant in play, so there is none
// here.
//
// "Mate within n" counts the attacker's moves, the mating move included.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/board_state.h"
#include "rules/types.h"

namespace Chess_Usercontrol {

struct MateMove {
  std::int8_t fromX = 0, fromY = 0, toX = 0, toY = 0;
  // The piece a promoting pawn becomes; Null for every other move.
  ChessPieceType promoteTo = ChessPieceType::Null;

  // Coordinate text in lower case (e2e4, e7e8=q), as the book writes it.
  std::string Text() const;
  friend bool operator==(const MateMove&, const MateMove&) = default;
};

// The legal moves of `side`, squares rank by rank from a1, each promotion
// square once per piece (queen, knight, rook, bishop).
std::vector<MateMove> LegalMoves(const BoardState& board, ChessSide side);
// The board after the move, promotion included.
BoardState Apply(const BoardState& board, const MateMove& move);

// The longest forced mate a puzzle may ask for, in the player's moves.
inline constexpr int MaxPuzzleMoves = 5;
// The most positions one judgement of a puzzle may visit (LimitNodes). A
// position that needs more is left undecided, so that no board can keep the
// search running for long.
inline constexpr std::uint64_t ProofBudget = 1'000'000;

// What a search throws when it reaches the node limit set by LimitNodes.
struct NodeLimitReached : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class MateSearch {
 public:
  // The transposition table holds 2^hashBits entries.
  explicit MateSearch(int hashBits = 20);
  ~MateSearch();
  MateSearch(const MateSearch&) = delete;
  MateSearch& operator=(const MateSearch&) = delete;

  // The attacker to move: the fewest attacker moves that force mate, or 0
  // when there is no forced mate within `maxMoves`.
  int MateWithAttackerToMove(const BoardState& board, ChessSide attacker, int maxMoves);
  // The defender to move: the fewest attacker moves within which every
  // defence is mated, or 0 when some defence survives `maxMoves` (or the
  // defender has no legal move at all).
  int MateWithDefenderToMove(const BoardState& board, ChessSide attacker, int maxMoves);

  // The attacker to move: every move after which mate still follows within
  // `moves` attacker moves in all (this move counted).
  std::vector<MateMove> WinningMoves(const BoardState& board, ChessSide attacker, int moves);
  // The attacker to move: the first move of a shortest forced mate within
  // `moves`, or nothing when there is none.
  std::optional<MateMove> ShortestMateMove(const BoardState& board, ChessSide attacker, int moves);
  // The defender to move, mated within `moves`: the defence that puts the
  // mate off longest (the first such in move order), and in `lasts` the
  // attacker moves still needed after it. Returns false when the defender
  // has no legal move.
  bool StubbornDefence(const BoardState& board, ChessSide attacker, int moves, MateMove& defence, int& lasts);

  // Positions visited since construction: the measure of a search's cost.
  std::uint64_t Nodes() const { return nodes_; }
  // Every search from here on throws NodeLimitReached once `more` further
  // positions have been visited; what the table learnt before stays sound.
  // Without a call, or with UINT64_MAX, there is no limit.
  void LimitNodes(std::uint64_t more) { limit_ = more > UINT64_MAX - nodes_ ? UINT64_MAX : nodes_ + more; }
  // Every search from here on throws SearchCancelled (engine/search.h) soon
  // after `*cancel` is raised; nullptr: never. The flag must outlive them.
  void CancelWhen(const std::atomic<bool>* cancel) { cancel_ = cancel; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::uint64_t nodes_ = 0;
  std::uint64_t limit_ = UINT64_MAX;
  const std::atomic<bool>* cancel_ = nullptr;
};

}  // namespace Chess_Usercontrol
