// Looking back over a match that has ended: its positions shown on the
// squares one by one, with the marks of the move that led to each, the
// counters as they stood and the moves around it, while the match itself,
// its history and what was stored of it stay as they are.

#include <algorithm>

#include "game/play_game_controller.h"
#include "platform/runtime.h"

namespace game {

namespace {

using namespace Chess_Usercontrol;

// A step button that would not move: seen faintly, and inert.
constexpr float kInertOpacity = 0.35f;

// The piece a board's code stands for, to be drawn.
ChessBase Look(std::int32_t code) {
  ChessBase look;
  look.IsWhite = static_cast<ChessSide>(SideOf(code));
  look.Type = static_cast<ChessPieceType>(TypeOf(code));
  return look;
}

void SetActive(platform::ScreenObject* button, bool active) {
  if (!button) return;
  if (button->button) button->button->interactable = active;
  if (button->panel) button->panel->opacity = active ? 1 : kInertOpacity;
}

}  // namespace

void PlayGameController::ButtonReview() {
  // A match won, lost or drawn, or a puzzle whose solution has been played.
  if (review_ || Covered() || !(Over() || puzzle_.solutionPlayed)) return;
  host_->OnPlayEffect();
  FinishGlide();
  ClearSelection();
  review_.emplace(ReplayTurns(_BoardState, PlayedTurns()), _BoardState, isWhite, IsMineWhite);
  if (ReviewBar) ReviewBar->Show();
  if (ReviewMoves) ReviewMoves->Show();
  if (MoveList) MoveList->text.clear();  // the row of moves stands in its place
  ShowPuzzleParts();
  ShowReviewed();
}

void PlayGameController::ReviewFirst() { ReviewTo(0); }

void PlayGameController::ReviewBack() { ReviewBy(-1); }

void PlayGameController::ReviewForward() { ReviewBy(1); }

void PlayGameController::ReviewLast() {
  if (review_) ReviewTo(static_cast<std::ptrdiff_t>(review_->LastStep()));
}

void PlayGameController::ReviewBy(std::int32_t turns) {
  if (review_) ReviewTo(static_cast<std::ptrdiff_t>(review_->Step()) + turns);
}

void PlayGameController::ReviewTo(std::ptrdiff_t step) {
  if (!review_ || Covered()) return;
  const std::size_t was = review_->Step();
  if (!review_->GoTo(step)) return;
  host_->OnPlayEffect();
  ShowReviewed();
  // One turn on glides as the move did, one back as a takeback does; a
  // jump shows its position at once.
  const std::size_t now = review_->Step();
  if (now != was + 1 && now + 1 != was) return;
  const Ply& turn = review_->Plies()[std::min(now, was)];
  CellBase* from = turn.moved ? CellOn(turn.move.CurPos) : nullptr;
  CellBase* to = turn.moved ? CellOn(turn.move.NewPos) : nullptr;
  if (!from || !to) return;
  if (now < was) {
    Glide(*to, *from, nullptr);
    return;
  }
  const std::int32_t taken = turn.before.at(turn.move.NewPos);
  const ChessBase captured = Look(taken);
  Glide(*from, *to, taken > 0 ? &captured : nullptr);
}

void PlayGameController::ReviewDone() {
  if (!review_ || Covered()) return;
  host_->OnPlayEffect();
  FinishGlide();
  CloseReview();
  for (CellBase* cell : AllCell) cell->Redraw();
  ShowMatchState();
  ShowBoardText();
  ShowPuzzleParts();
  // Back to the result as it was shown: the popup of a match, or the bar
  // under a solution played, which ShowPuzzleParts brings back.
  if (Over()) host_->ShowPopup(ResultPopup());
}

void PlayGameController::CloseReview() {
  review_.reset();
  if (ReviewBar) ReviewBar->Hide();
  if (ReviewMoves) ReviewMoves->Hide();
}

void PlayGameController::ShowReviewed() {
  const MatchReview& review = *review_;
  FinishGlide();
  for (CellBase* cell : AllCell) {
    const std::int32_t code = review.Board().at(cell->BoardSquare());
    const ChessBase look = Look(code);
    cell->ShowOnly(code > 0 ? &look : nullptr);
  }
  const Ply* turn = review.Turn();
  const bool moved = turn && turn->moved;
  ShowMarks(review.Board(), moved ? CellOn(turn->move.CurPos) : nullptr,
            moved ? CellOn(turn->move.NewPos) : nullptr);
  ShowCounts(review.Board(), review.Played());
  ShowBoardText();

  ShowReviewMoves();
  const bool atStart = review.Step() == 0, atEnd = review.Step() == review.LastStep();
  for (std::size_t i = 0; i < ReviewSteps.size(); ++i) SetActive(ReviewSteps[i], i < 2 ? !atStart : !atEnd);
}

void PlayGameController::ShowReviewMoves() {
  // The one in view numbered, on the chip; around it white's moves numbered
  // and black's bare, as the list writes them. The row stays full: in the
  // middle of a match the chip stands in its middle, near an end it moves
  // to that end as a scrolled list's would, and a match of fewer steps than
  // the row has slots shows them all, centred.
  const MatchReview& review = *review_;
  const auto middle = static_cast<std::ptrdiff_t>(ReviewMoveTexts.size() / 2);
  const auto steps = static_cast<std::ptrdiff_t>(review.LastStep()) + 1;
  const auto now = static_cast<std::ptrdiff_t>(review.Step());
  // The slots shown, and those of a full row, never more than the texts can fill.
  const std::ptrdiff_t slots = std::max<std::ptrdiff_t>(1, std::min<std::ptrdiff_t>({ReviewSlots, steps, middle + 1}));
  const std::ptrdiff_t full = std::max<std::ptrdiff_t>(2, std::min<std::ptrdiff_t>(ReviewSlots, middle + 1));
  const std::ptrdiff_t first = std::clamp<std::ptrdiff_t>(now - slots / 2, 0, steps - slots);
  const float rowWidth = ReviewMoves ? ReviewMoves->size.x : 0;
  const float chip = ReviewMoveMark ? ReviewMoveMark->size.x : 0;
  float slot = 0;
  for (const platform::ScreenObject* text : ReviewMoveTexts)
    if (text && text != ReviewMoveTexts[static_cast<std::size_t>(middle)]) slot = std::max(slot, text->size.x);
  const float gap = (rowWidth - chip - slot * static_cast<float>(full - 1)) / static_cast<float>(full - 1);
  float left = -(chip + (slot + gap) * static_cast<float>(slots - 1)) / 2;
  for (std::size_t i = 0; i < ReviewMoveTexts.size(); ++i) {
    platform::ScreenObject* text = ReviewMoveTexts[i];
    if (!text) continue;
    const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(i) - middle;
    const std::ptrdiff_t step = now + offset;
    const ListedMove* move = review.Move(step);
    if (text->text)
      text->text->text = step == 0 ? ReviewStartText : !move ? "" : offset == 0 || move->white ? Numbered(*move) : move->notation;
    text->shown = step >= first && step < first + slots;
    if (!text->shown) continue;
    const float width = offset == 0 ? chip : slot;
    text->position.x = left + width / 2;
    left += width + gap;
    if (offset == 0 && ReviewMoveMark) ReviewMoveMark->position.x = text->position.x;
  }
}

void PlayGameController::ReviewKeys() {
  if (Covered()) return;
  if (Rt().KeyDown(platform::Key::Left)) ReviewBack();
  if (Rt().KeyDown(platform::Key::Right)) ReviewForward();
  if (Rt().KeyDown(platform::Key::Up)) ReviewFirst();
  if (Rt().KeyDown(platform::Key::Down)) ReviewLast();
  if (Rt().KeyDown(platform::Key::Escape)) ReviewDone();
}

}  // namespace game
