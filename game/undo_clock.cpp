// The match clock and the puzzle time bar, undo, the end of a match and
// storing its result.

#include <algorithm>
#include <cstdio>

#include "game/play_game_controller.h"
#include "game/time_text.h"
#include "platform/runtime.h"

namespace game {

namespace {

using namespace Chess_Usercontrol;

}  // namespace

// --- the clock ---

void PlayGameController::TimeCount(std::int32_t seconds) {
  m_Time = seconds;
  ShowTime(m_Time);
}

void PlayGameController::ShowTime(std::int32_t seconds) {
  const std::string time = FormatMinutesSeconds(seconds);
  if (TimeText) TimeText->text = time;
  if (NearTimeText && NearTimeText->text) NearTimeText->text->text = time;
}

// The clock shows the whole seconds played: 00:00 until the first has passed.
void PlayGameController::StartTimeCount() { Rt().Time().Repeat(this, "AddTime", 1, 1, [this] { AddTime(); }); }

void PlayGameController::AddTime() {
  m_Time += 1;
  ShowClock();
}

void PlayGameController::ShowClock() {
  ShowTime(m_Time);
  ShowTimeStars();
}

void PlayGameController::StopTimeCount() { Rt().Time().CancelRepeating(this); }

// --- undo ---

void PlayGameController::RecordMove(CellBase& from, CellBase& to, ChessBase* captured, ChessPieceType movedType) {
  CurrentMove.emplace_back(from.PosX, from.PosY);
  NextMove.emplace_back(to.PosX, to.PosY);
  turns_.push_back({true, captured, movedType});
  HideHint();
}

bool PlayGameController::TakesBack() const { return CurrentGameMode != GameMode::Puzzle && host_->Takebacks(); }

bool PlayGameController::CanUndo() const {
  // Neither a puzzle's nor a match's opening move by the computer is ever
  // taken back: the player would then move in a position meant for the
  // computer. Against the computer a takeback is of the player's last move
  // and the answer to it; between two people, of the last move alone.
  const bool nothingToTake =
      CurrentGameMode == GameMode::TwoPlayer ? turns_.empty() : isWhite != Black || PlayerMovesMade() == 0;
  return (CurrentGameMode == GameMode::Puzzle || TakesBack()) && !nothingToTake && !isUndo && !isThinking &&
         CurrentStatus == GameStatus::NowPlaying;
}

void PlayGameController::UndoClick() {
  if (!CanUndo() || Covered()) return;
  if (CurrentGameMode != GameMode::Puzzle) ++takebacks_;
  host_->OnPlayEffect();
  ClearSelection();
  if (CurrentGameMode == GameMode::TwoPlayer) {
    UndoPly();
    isWhite = Opponent(isWhite);  // the side that made it moves again
    ShowTakenBack();
    return;
  }
  isUndo = true;
  Rt().Time().Start(this, delayUndo());
}

platform::Sequence PlayGameController::delayUndo() {
  UndoPly();
  co_await platform::WaitSeconds{0.5};
  UndoPly();
  isUndo = false;
  ShowTakenBack();
}

void PlayGameController::UndoPly() {
  Undo();
  if (!arrFEN.empty()) arrFEN.pop_back();
}

void PlayGameController::ShowTakenBack() {
  ShowBoardText();
  ShowStatus();
  SaveMatch();
}

void PlayGameController::Undo() {
  if (turns_.empty()) return;
  const TurnRecord turn = turns_.back();
  turns_.pop_back();
  if (turn.moved && !CurrentMove.empty()) {
    const BoardPoint from = CurrentMove.back(), to = NextMove.back();
    CurrentMove.pop_back();
    NextMove.pop_back();
    CellBase* A = CellAt(from.X(), from.Y());
    CellBase* B = CellAt(to.X(), to.Y());
    if (A && B && B->CurrentType) {
      ChessBase& piece = *B->CurrentType;
      piece.Type = turn.movedType;  // a promotion is taken back with its move
      A->SetView(piece);
      _BoardState.at(A->BoardSquare()) = piece.Code();
      _BoardState.at(B->BoardSquare()) = 0;
      B->ClearPreCell();
      B->ClearView();
      Glide(*B, *A, nullptr);
      if (turn.captured) {
        B->SetView(*turn.captured);
        _BoardState.at(B->BoardSquare()) = turn.captured->Code();
      }
    }
  }
  ShowMatchState();
  TakenBack();
}

// --- the end of a match ---

void PlayGameController::EndGame() {
  Finish(isWhite == White ? GameStatus::WhiteWin : GameStatus::BlackWin, MatchEnd::KingTaken);
}

bool PlayGameController::JudgeMove(ChessSide justMoved) {
  const Verdict verdict = JudgePosition(_BoardState, arrFEN, justMoved, _EnPassantVector2);
  if (verdict.status == GameStatus::NowPlaying) return false;
  Finish(verdict.status, verdict.end);
  return true;
}

void PlayGameController::Finish(GameStatus result, MatchEnd end) {
  Rt().Time().CancelRepeating(this);
  ForgetSavedMatch();
  CurrentStatus = result;
  matchEnd_ = end;
  // A solve or a best time is kept at once, whatever the player does next;
  // a match won with a move taken back sets no best time.
  if (result == GameStatus::BlackWin) {
    if (CurrentGameMode == GameMode::Puzzle) {
      GradePuzzle();
      host_->RecordSolved();
    } else if (takebacks_ == 0) {
      newBestTime_ = host_->SaveTopScore(m_Time);
    }
  }
  ShowPuzzleParts();
  ShowTimeStars();
  ShowStatus();
  // Heard as the last move lands; the popup follows once it has been seen.
  host_->PlayMatchSound(result == GameStatus::WhiteWin   ? MatchSound::Lose
                        : result == GameStatus::BlackWin ? MatchSound::Win
                                                         : MatchSound::Draw);
  Rt().Time().Start(this, ShowResult());
}

platform::Sequence PlayGameController::ShowResult() {
  // The player sees how the match ended before anything covers the screen.
  while (GlidePiece && GlidePiece->shown) co_await platform::NextFrame{};
  co_await platform::WaitSeconds{EndPauseSeconds};
  host_->ShowInterstitial();
  host_->ShowPopup(ResultPopup());
}

PopUp PlayGameController::ResultPopup() const {
  return CurrentStatus == GameStatus::WhiteWin ? PopUp::Lose
         : CurrentStatus == GameStatus::BlackWin ? PopUp::Win
                                                 : PopUp::Draw;
}

bool PlayGameController::Over() const {
  return CurrentStatus == GameStatus::BlackWin || CurrentStatus == GameStatus::WhiteWin ||
         CurrentStatus == GameStatus::Draw;
}

bool PlayGameController::AttemptOver() const { return Over() || puzzle_.solutionShown; }

void PlayGameController::ButtonPause() {
  // Once the match is over its result is on its way, and once a puzzle's
  // solution is asked for its bar follows; a review ends with its own button.
  if (Covered() || AttemptOver() || review_) return;
  host_->ShowPopup(PopUp::Pause);
}

void PlayGameController::BackKey() {
  // While a puzzle's solution plays there is nothing to pause: the attempt
  // is over, so the key leaves at once, as it does from the bar that follows.
  if (puzzle_.solutionShown && !puzzle_.solutionPlayed && !Covered()) {
    StopPendingWork();
    host_->GoHome();
    return;
  }
  ButtonPause();
}

void PlayGameController::SaveGame() {
  // A match's best time was kept as it was won.
  if (host_->ModeGamePlay() != GameMode::Puzzle) return;
  GradePuzzle();
  host_->SavePoint();
}

}  // namespace game
