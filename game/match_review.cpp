/*
 * Steps through a finished match without replaying moves: each turn brings the position before it,
 * and the final board is kept apart. Step N therefore shows the board before turn N + 1, or last_
 * at the end.
 */
#include "game/match_review.h"

#include <algorithm>

namespace game {

using namespace Chess_Usercontrol;

namespace {

// Who made the turn: the piece's side, or the computer (side 2) when it
// could not move.
ChessSide Mover(const Ply& ply) {
  return ply.moved ? static_cast<ChessSide>(SideOf(ply.before.at(ply.move.CurPos))) : White;
}

}  // namespace

// plies_ is declared ahead of listed_ and step_, so both read it already filled. toMove_ gets one
// entry more than there are turns: three turns give four.
MatchReview::MatchReview(std::vector<Ply> plies, const BoardState& now, ChessSide toMove, bool sideOneDrawnWhite)
    : plies_(std::move(plies)), last_(now), listed_(ListedMoves(plies_, sideOneDrawnWhite)), step_(plies_.size()) {
  toMove_.push_back(plies_.empty() ? toMove : Mover(plies_.front()));
  for (const Ply& ply : plies_) toMove_.push_back(Opponent(Mover(ply)));
}

bool MatchReview::GoTo(std::ptrdiff_t step) {
  const auto kept = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(step, 0, static_cast<std::ptrdiff_t>(LastStep())));
  if (kept == step_) return false;
  step_ = kept;
  return true;
}

const BoardState& MatchReview::Board() const { return step_ < plies_.size() ? plies_[step_].before : last_; }

ChessSide MatchReview::ToMove() const { return toMove_[step_]; }

const ListedMove* MatchReview::Move(std::ptrdiff_t step) const {
  if (step < 1 || step > static_cast<std::ptrdiff_t>(listed_.size())) return nullptr;
  // Steps count from 1 here, so step 1 is entry 0.
  return &listed_[static_cast<std::size_t>(step - 1)];
}

}  // namespace game
