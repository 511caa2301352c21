#pragma once
// Looking back over a match that has ended: the position it started from
// and the one after each of its turns, read once from the history the game
// keeps (which the review never changes), and the step in view.

#include <cstddef>
#include <span>
#include <vector>

#include "game/move_history.h"
#include "game/move_list.h"
#include "rules/board_state.h"
#include "rules/types.h"

namespace game {

class MatchReview {
 public:
  // `plies` as ReplayTurns gives them for `now`, the final position;
  // `toMove` is the side to move at the start when no turn was played.
  // The review opens on the final position.
  MatchReview(std::vector<Ply> plies, const Chess_Usercontrol::BoardState& now, Chess_Usercontrol::ChessSide toMove,
              bool sideOneDrawnWhite);

  // Step 0 is the start, step N the position after the Nth turn.
  std::size_t Step() const { return step_; }
  std::size_t LastStep() const { return plies_.size(); }
  // Goes to `step`, kept within the match; false when the step in view
  // stays the same.
  bool GoTo(std::ptrdiff_t step);

  // The position in view and the side to move in it.
  const Chess_Usercontrol::BoardState& Board() const;
  Chess_Usercontrol::ChessSide ToMove() const;
  // The turn that led to the position in view; nullptr at the start.
  const Ply* Turn() const { return step_ > 0 ? &plies_[step_ - 1] : nullptr; }
  // Every turn of the match, in order.
  std::span<const Ply> Plies() const { return plies_; }
  // The turns played up to the position in view.
  std::span<const Ply> Played() const { return std::span<const Ply>(plies_).first(step_); }

  // The move that led to `step` as the list writes it; nullptr for the
  // start and outside the match.
  const ListedMove* Move(std::ptrdiff_t step) const;

 private:
  std::vector<Ply> plies_;
  Chess_Usercontrol::BoardState last_;
  std::vector<Chess_Usercontrol::ChessSide> toMove_;  // one for each step
  std::vector<ListedMove> listed_;
  std::size_t step_ = 0;
};

}  // namespace game
