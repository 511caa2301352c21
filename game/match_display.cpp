// What the screen shows of the match around the board: the coordinates,
// the captured-piece counters with the material lead, and the move list.

#include <algorithm>

#include "game/move_list.h"
#include "game/piece_counts.h"
#include "game/play_game_controller.h"
#include "platform/runtime.h"

namespace game {

namespace {

using namespace Chess_Usercontrol;

void Write(platform::TextElement* text, const std::string& value) {
  if (text) text->text = value;
}

// "+N" for a lead of N above 0; nothing otherwise.
std::string LeadText(int lead) {
  if (lead <= 0) return "";
  std::string text = std::to_string(lead);
  text.insert(text.begin(), '+');
  return text;
}

}  // namespace

std::vector<PlayedTurn> PlayGameController::PlayedTurns() const {
  std::vector<PlayedTurn> played;
  std::size_t move = 0;
  for (const TurnRecord& turn : turns_) {
    PlayedTurn& p = played.emplace_back();
    p.moved = turn.moved && move < CurrentMove.size();
    if (p.moved) {
      p.from = ScreenToBoard(CurrentMove[move].X(), CurrentMove[move].Y());
      p.to = ScreenToBoard(NextMove[move].X(), NextMove[move].Y());
      ++move;
    }
    if (turn.captured) p.captured = turn.captured->Code();
    p.movedType = turn.movedType;
  }
  return played;
}

void PlayGameController::ShowMatchState() {
  CountChessNumber();
  ShowBoardMarks();
  ShowMoveList();
}

void PlayGameController::ShowMoveList() {
  if (MoveList)
    MoveList->text = LatestMoves(MoveListText(ReplayTurns(_BoardState, PlayedTurns()), IsMineWhite),
                                 static_cast<std::size_t>(std::max(MoveListLength, 1)));
}

platform::ScreenObject* PlayGameController::CountKind(const platform::ScreenObject* counter) const {
  platform::ScreenObject* kind = counter ? counter->Parent() : nullptr;
  // A counter standing in its row itself has no group of its own.
  if (!kind || std::find(CountRows.begin(), CountRows.end(), kind) != CountRows.end()) return nullptr;
  return kind;
}

void PlayGameController::CountChessNumber() { ShowCounts(_BoardState, ReplayTurns(_BoardState, PlayedTurns())); }

void PlayGameController::ShowCounts(const BoardState& board, std::span<const Ply> plies) {
  const KindCounts sideOne = MissingPieces(board, Black, Promotions(plies, Black));
  const KindCounts sideTwo = MissingPieces(board, White, Promotions(plies, White));
  // Only the kinds taken show, side by side from the row's first place.
  auto fill = [&](const std::vector<platform::ScreenObject*>& counters, const KindCounts& missing,
                  const std::vector<platform::Vec2>& places) {
    std::size_t place = 0;
    for (std::size_t k = 0; k < counters.size() && k < missing.size(); ++k) {
      platform::ScreenObject* counter = counters[k];
      if (!counter || !counter->picture || NumberCount.empty()) continue;
      const std::size_t digit = std::min(static_cast<std::size_t>(missing[k]), NumberCount.size() - 1);
      counter->picture->picture = NumberCount[digit];
      counter->SetNaturalSize();
      if (platform::ScreenObject* kind = CountKind(counter)) {
        kind->shown = missing[k] > 0;
        if (kind->shown && place < places.size()) kind->position = places[place++];
      }
    }
  };
  // ChessWhiteCount counts the pieces of the side drawn black: what white has taken.
  const ChessSide drawnWhite = IsMineWhite ? Black : White;
  fill(ChessWhiteCount, IsMineWhite ? sideTwo : sideOne, kindPlaces_[0]);
  fill(ChessBlackCount, IsMineWhite ? sideOne : sideTwo, kindPlaces_[1]);
  const int whiteLead = Material(board, drawnWhite) - Material(board, Opponent(drawnWhite));
  if (!MaterialLeads.empty()) Write(MaterialLeads[0], LeadText(whiteLead));
  if (MaterialLeads.size() > 1) Write(MaterialLeads[1], LeadText(-whiteLead));
}

void PlayGameController::ShowSides() {
  // The board is seen from side 1's end; squares are named from white's.
  for (std::size_t i = 0; i < FileLabels.size() && i < 8; ++i) {
    const int column = static_cast<int>(i);
    Write(FileLabels[i], std::string(1, static_cast<char>('a' + (IsMineWhite ? column : 7 - column))));
  }
  for (std::size_t i = 0; i < RankLabels.size() && i < 8; ++i) {
    const int row = static_cast<int>(i);
    Write(RankLabels[i], std::string(1, static_cast<char>('1' + (IsMineWhite ? 7 - row : row))));
  }
  // Each row of counters stands beside the side that took those pieces:
  // side 1 at the bottom. ChessWhiteCount's row holds white's captures.
  facesFarSide_ = FacesFarSide();
  if (countRowPlaces_.size() == 2 && CountRows.size() == 2) {
    const std::size_t sideOneRow = IsMineWhite ? 0 : 1;
    for (std::size_t i = 0; i < 2; ++i) {
      if (!CountRows[i]) continue;
      CountRows[i]->position = countRowPlaces_[i == sideOneRow ? 1 : 0];
      CountRows[i]->turned = facesFarSide_ && i != sideOneRow;
    }
  }
  for (platform::ScreenObject* o : FarSide)
    if (o) o->turned = facesFarSide_;
  ShowNearClock();
}

void PlayGameController::ShowNearClock() {
  if (NearTimeText) NearTimeText->shown = FacesFarSide() && !Over();
}

bool PlayGameController::FacesFarSide() const { return CurrentGameMode == GameMode::TwoPlayer && host_->FaceToFace(); }

bool PlayGameController::Turned(const ChessBase& piece) const { return piece.IsWhite == White && FacesFarSide(); }

void PlayGameController::ShowButtonsUsable() {
  // A dimmed button is inert too, so that a tap on it reaches nothing; its
  // handler still refuses a press, as it may know of a change a frame sooner.
  const auto show = [this](platform::ScreenObject* button, bool usable) {
    if (!button) return;
    if (button->button) button->button->interactable = usable;
    const float opacity = usable ? 1.0f : DimmedOpacity;
    if (button->picture) button->picture->color.a = opacity;
    for (const auto& child : button->Children()) {
      if (child->picture) child->picture->color.a = opacity;
      if (child->text) child->text->color.a = opacity;  // the hint's label
    }
  };
  show(UndoBtn, CanUndo());
  show(PauseBtn, !AttemptOver());
  show(HintBtn, CanHint());
  // Try again and Solution wait while a takeback runs.
  if (WrongMoveBar)
    for (const auto& child : WrongMoveBar->Children())
      if (child->button) show(child.get(), CanGoBackToMiss());
}

void PlayGameController::ShowSwitches() {
  if (UndoBtn) UndoBtn->shown = CurrentGameMode == GameMode::Puzzle || TakesBack();
  if (FacesFarSide() == facesFarSide_) return;
  ShowSides();
  for (CellBase* cell : AllCell) {
    // A target mark keeps showing what its square holds, unless it shows the mover.
    const ChessBase* shown =
        cell->CellStatus == CellBase::CellType::Temp && !TargetShowsMover ? cell->PreChess : cell->CurrentType;
    if (cell->image) cell->image->turned = shown && Turned(*shown);
  }
}

}  // namespace game
