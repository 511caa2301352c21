// Puzzles: the moves side 1 has for the mate, whether each of its moves
// keeps it, the computer's most stubborn defence, the hint, the solution
// played on the board and the grade of a solve. The mate search runs on the
// runtime's workers; its answers come back on the main thread.

#include <algorithm>

#include "engine/puzzle_play.h"
#include "game/play_game_controller.h"
#include "game/time_text.h"
#include "platform/runtime.h"

namespace game {

namespace {

using namespace Chess_Usercontrol;

// The plies of a takeback come back half a second apart, as undo's do.
constexpr double kTakeBackSeconds = 0.5;

// The search reads the frame around the squares.
BoardState Framed(BoardState board) {
  board.WriteFrame();
  return board;
}

}  // namespace

int PlayGameController::PuzzleLine::MovesLeft(const std::atomic<bool>* cancel) const {
  const int all = moves ? *moves : PuzzleMovesToMate(first, cancel);
  return std::max(all - made, 0);
}

int PlayGameController::PlayerMovesMade() const {
  // Turns alternate from the side that opened.
  const std::size_t turns = turns_.size();
  return static_cast<int>(IsMineWhite ? (turns + 1) / 2 : turns / 2);
}

PlayGameController::PuzzleLine PlayGameController::Line() const {
  return {puzzle_.first, puzzle_.moves, PlayerMovesMade()};
}

template <class Work, class Deliver>
void PlayGameController::PuzzleWork(Work work, Deliver deliver) {
  using Result = decltype(work(nullptr));
  Rt().Work().Run(
      this,
      [work = std::move(work), cancel = puzzle_.cancel]() -> std::optional<Result> {
        try {
          return work(cancel.get());
        } catch (const SearchCancelled&) {
          return std::nullopt;
        }
      },
      [this, generation = puzzle_.generation, deliver = std::move(deliver)](std::optional<Result> result) {
        if (result && generation == puzzle_.generation) deliver(std::move(*result));
      });
}

void PlayGameController::ResetPuzzle() {
  puzzle_.cancel->store(true);
  const std::uint64_t generation = puzzle_.generation + 1;
  puzzle_ = PuzzleState{};
  puzzle_.generation = generation;
  HideHint();
  ShowPuzzleParts();
  ShowTimeStars();
}

void PlayGameController::BeginPuzzle(const BoardState& first) {
  if (CurrentGameMode != GameMode::Puzzle || puzzle_.started) return;
  puzzle_.started = true;
  puzzle_.first = Framed(first);
  PuzzleWork([first = puzzle_.first](const std::atomic<bool>* cancel) { return PuzzleMovesToMate(first, cancel); },
             [this](int moves) {
               puzzle_.moves = moves;
               ShowStatus();
             });
  ShowStatus();
}

std::string PlayGameController::PuzzleTurnText(bool check) const {
  if (!puzzle_.started) return "the computer moves first";
  const bool sideOneToMove = isWhite == Black && !isThinking;
  // The side to move is the one a check can be on: "in check" says both.
  std::string turn = std::string(sideOneToMove == IsMineWhite ? "White" : "Black") + (check ? " in check" : " to move");
  if (const int left = GoalMovesLeft(); left > 0) turn = "Mate in " + std::to_string(left) + " \u00b7 " + turn;
  return turn;
}

int PlayGameController::GoalMovesLeft() const {
  if (!puzzle_.moves || WrongMoveStands()) return 0;
  return std::max(*puzzle_.moves - PlayerMovesMade(), 0);
}

void PlayGameController::CheckPuzzleMove() {
  if (CurrentGameMode != GameMode::Puzzle || !puzzle_.started || puzzle_.wrongTurn) return;
  PuzzleLine before = Line();
  before.made -= 1;  // the move just made is judged against the moves it had
  const std::size_t turn = turns_.size() - 1;
  PuzzleWork(
      [before, after = Framed(_BoardState)](const std::atomic<bool>* cancel) {
        const int left = before.MovesLeft(cancel);
        return left > 0 ? JudgePuzzleMove(after, left, cancel) : PuzzleMoveVerdict::Undecided;
      },
      [this, turn](PuzzleMoveVerdict verdict) {
        if (verdict != PuzzleMoveVerdict::NotWinning || puzzle_.wrongTurn) return;
        puzzle_.wrongTurn = turn;
        HideHint();
        ShowPuzzleParts();
        ShowStatus();
        ShowTimeStars();
        SaveMatch();  // the kept puzzle learns of it at once
      });
}

void PlayGameController::StartPuzzleReply() {
  // The computer opening the puzzle defends against the longest mate a
  // puzzle may hold; later, against the moves side 1 has left.
  const bool opening = !puzzle_.started;
  chooser_->Start([line = Line(), opening, board = Framed(_BoardState), history = arrFEN,
                   enPassant = _EnPassantVector2](const std::atomic<bool>* cancel) {
    const int left = opening ? MaxPuzzleMoves : line.MovesLeft(cancel);
    return ChoosePuzzleReply(board, history, left, enPassant, cancel);
  });
}

// --- the hint ---

bool PlayGameController::CanHint() const {
  return CurrentGameMode == GameMode::Puzzle && TakesTaps() && isWhite == Black && puzzle_.started &&
         !puzzle_.wrongTurn && !(HintMark && HintMark->shown);
}

void PlayGameController::ButtonHint() {
  if (!CanHint()) return;
  host_->OnPlayEffect();
  PuzzleWork(
      [line = Line(), board = Framed(_BoardState)](const std::atomic<bool>* cancel) -> std::optional<MateMove> {
        const int left = line.MovesLeft(cancel);
        if (left == 0) return std::nullopt;
        return PuzzleHint(board, left, cancel);
      },
      [this, turns = turns_.size()](std::optional<MateMove> move) {
        if (!move || turns != turns_.size()) return;  // none, or the player has moved since
        puzzle_.hinted = true;
        const BoardPoint square = BoardToScreen(move->fromX, move->fromY);
        PlaceMark(HintMark, CellAt(square.X(), square.Y()));
        ShowTimeStars();
        SaveMatch();
      });
}

void PlayGameController::HideHint() { PlaceMark(HintMark, nullptr); }

// --- after a wrong move ---

bool PlayGameController::PuzzleMissed() const {
  return CurrentGameMode == GameMode::Puzzle &&
         (CurrentStatus == GameStatus::Draw || CurrentStatus == GameStatus::WhiteWin);
}

bool PlayGameController::CanGoBackToMiss() const {
  if (isUndo || Covered() || review_) return false;
  return PuzzleMissed() || (puzzle_.wrongTurn && CurrentStatus == GameStatus::NowPlaying);
}

std::size_t PlayGameController::MissedTurn() const {
  if (puzzle_.wrongTurn) return *puzzle_.wrongTurn;
  // Before the verdict on it has come: side 1's last move, which turns
  // alternate to from the side that opened.
  const std::size_t last = turns_.empty() ? 0 : turns_.size() - 1;
  const bool sideOne = (last % 2 == 0) == IsMineWhite;
  return sideOne || last == 0 ? last : last - 1;
}

void PlayGameController::ReopenMissedPuzzle() {
  if (!PuzzleMissed()) return;
  CurrentStatus = GameStatus::NowPlaying;
  matchEnd_ = MatchEnd::None;
  StartTimeCount();
  ShowTimeStars();
}

void PlayGameController::ButtonTryAgain() {
  if (!CanGoBackToMiss()) return;
  host_->OnPlayEffect();
  ClearSelection();
  if (isThinking) StopPendingWork();  // its answer to the wrong move is not wanted
  const std::size_t turn = MissedTurn();
  ReopenMissedPuzzle();
  isUndo = true;
  ShowPuzzleParts();
  ShowStatus();  // the card's result no longer holds while the moves go back
  Rt().Time().Start(this, TakeBackTo(turn));
}

void PlayGameController::TakenBack() {
  ++puzzle_.generation;  // what was found for the position taken back no longer holds
  HideHint();
  if (puzzle_.wrongTurn && turns_.size() <= *puzzle_.wrongTurn) {
    puzzle_.wrongTurn.reset();
    ShowPuzzleParts();
    ShowTimeStars();
  }
}

platform::Sequence PlayGameController::TakeBackTo(std::size_t turns) {
  while (turns_.size() > turns) {
    Undo();
    if (!arrFEN.empty()) arrFEN.pop_back();
    if (turns_.size() > turns) co_await platform::WaitSeconds{kTakeBackSeconds};
  }
  isWhite = Black;
  ShowBoardText();
  isUndo = false;
  ShowStatus();
  SaveMatch();
}

void PlayGameController::ButtonShowSolution() {
  if (!CanGoBackToMiss()) return;
  host_->OnPlayEffect();
  ClearSelection();
  if (isThinking) StopPendingWork();
  // A puzzle drawn or lost is played from before the move that missed it.
  puzzle_.wrongTurn = MissedTurn();
  matchEnd_ = MatchEnd::None;
  // The attempt is over: the clock stops, the board takes no taps and
  // nothing is kept to go on with.
  puzzle_.solutionShown = true;
  Rt().Time().CancelRepeating(this);
  ForgetSavedMatch();
  CurrentStatus = GameStatus::Pause;
  ShowPuzzleParts();
  ShowStatus();
  ShowTimeStars();
  Rt().Time().Start(this, PlaySolution());
}

platform::Sequence PlayGameController::PlaySolution() {
  const std::size_t start = *puzzle_.wrongTurn;
  while (turns_.size() > start) {
    Undo();
    if (!arrFEN.empty()) arrFEN.pop_back();
    co_await platform::WaitSeconds{kTakeBackSeconds};
  }
  isWhite = Black;
  ShowBoardText();
  PuzzleWork(
      [line = Line(), board = Framed(_BoardState)](const std::atomic<bool>* cancel) {
        const int left = line.MovesLeft(cancel);
        return left > 0 ? PuzzleSolution(board, left, cancel) : std::vector<MateMove>{};
      },
      [this](std::vector<MateMove> solution) { puzzle_.solution = std::move(solution); });
  while (!puzzle_.solution) co_await platform::NextFrame{};
  for (const MateMove& move : *puzzle_.solution) {
    co_await platform::WaitSeconds{SolutionSeconds};
    PlayLineMove(move);
  }
  puzzle_.solutionPlayed = true;
  ShowPuzzleParts();
  ShowStatus();
}

void PlayGameController::PlayLineMove(const MateMove& move) {
  const BoardPoint from = BoardToScreen(move.fromX, move.fromY), to = BoardToScreen(move.toX, move.toY);
  CellBase* F = CellAt(from.X(), from.Y());
  CellBase* T = CellAt(to.X(), to.Y());
  if (!F || !T) return;
  const bool captures = T->CurrentType != nullptr;
  if (!MovePiece(*F, *T)) return;
  if (move.promoteTo != ChessPieceType::Null) PromotePawn(static_cast<std::int32_t>(move.promoteTo) - 1);
  const ChessSide mover = isWhite;
  isWhite = Opponent(isWhite);
  SoundMove(mover, captures);
  arrFEN.push_back(Placement());
  ShowMatchState();
  ShowBoardText();
}

// --- the screen's puzzle parts and the grade ---

void PlayGameController::ShowPuzzleParts() {
  const bool puzzle = CurrentGameMode == GameMode::Puzzle;
  const bool over = Over();
  const bool wrong = puzzle_.wrongTurn.has_value();
  if (HintBtn) HintBtn->shown = puzzle && !over && !wrong && !puzzle_.solutionShown;
  if (WrongMoveBar) WrongMoveBar->shown = puzzle && !over && wrong && !puzzle_.solutionShown;
  if (SolutionBar) SolutionBar->shown = puzzle && puzzle_.solutionPlayed && !review_;
}

void PlayGameController::ShowTimeStars() {
  if (CooldownBar) CooldownBar->fill = TimeBarFill(m_Time, host_->Time3Star(), PuzzleStarsAtMost());
  const int stars = PuzzleStarsEarned();
  for (std::size_t i = 0; i < TimeStars.size(); ++i)
    if (TimeStars[i] && TimeStars[i]->picture)
      TimeStars[i]->picture->picture = static_cast<int>(i) < stars ? StarOn : StarOff;
}

bool PlayGameController::WrongMoveStands() const {
  // A mate later than the puzzle's shortest came after such a move too,
  // whether or not its verdict has arrived.
  return puzzle_.wrongTurn || (puzzle_.moves && *puzzle_.moves > 0 && PlayerMovesMade() > *puzzle_.moves);
}

int PlayGameController::PuzzleStarsAtMost() const {
  if (puzzle_.solutionShown || PuzzleMissed()) return 0;  // the puzzle is not solved
  if (WrongMoveStands()) return 1;
  return puzzle_.hinted ? 2 : 3;
}

int PlayGameController::PuzzleStarsEarned() const {
  return std::min(PuzzleStars(m_Time, host_->Time3Star()), PuzzleStarsAtMost());
}

void PlayGameController::GradePuzzle() {
  MapDataRef& current = host_->CurrentMapData();
  if (!current) current = std::make_shared<MapData>(host_->CurrentLevel() % host_->LevelPerMap() + 1, 1, 1, 1);
  const int stars = PuzzleStarsEarned();
  // A replay solved more slowly keeps the stars already earned.
  current->Star = current->Score == 1 ? std::max(current->Star, stars) : stars;
  current->Score = 1;
}

}  // namespace game
