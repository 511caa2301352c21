// Showing and hiding the game screen, and setting up a match.

#include <algorithm>

#include "engine/chess_engine.h"
#include "game/level_record.h"
#include "game/play_game_controller.h"
#include "platform/runtime.h"
#include "rules/fen.h"

namespace game {

namespace {

using namespace Chess_Usercontrol;

// The application's answers when the screen runs without one (tests of the
// screen alone, or a description checked on its own).
class StandaloneHost final : public GameHost {
 public:
  GameMode ModeGamePlay() const override { return GameMode::TwoPlayer; }
  GameDifficulty Difficult() const override { return GameDifficulty::Easy; }
  int CurrentLevel() const override { return 0; }
  // Hands out a reference, so the list has to be a member that outlives the call.
  const std::vector<std::string>& LevelData() const override { return levels_; }
  bool InLadder(int) const override { return false; }
  bool LevelOpen(int) const override { return false; }
  std::string ChessColorKey() const override { return "CHESS_COLOR"; }
  bool LegalMovesOnly() const override { return false; }
  bool Takebacks() const override { return true; }
  bool FaceToFace() const override { return false; }
  bool AutoQueen() const override { return false; }
  int Time3Star() const override { return 180; }
  int LevelPerMap() const override { return 20; }
  // The caller gets the member itself, so what it writes there stays for the next call.
  MapDataRef& CurrentMapData() override { return current_; }
  void SavePoint() override {}
  void RecordSolved() override {}
  bool SaveTopScore(int) override { return false; }
  void ShowPopup(PopUp) override {}
  bool PopupShown() const override { return false; }
  void GoHome() override {}
  void OnPlayEffect() override {}
  void PlayMatchSound(MatchSound) override {}
  void ShowInterstitial() override {}

 private:
  std::vector<std::string> levels_;
  MapDataRef current_;
};

// One instance serves every controller that has no host. It lives as long as the program, so
// controllers can point at it without owning it.
StandaloneHost standaloneHost;

}  // namespace

PlayGameController::PlayGameController() : host_(&standaloneHost) {}

PlayGameController::~PlayGameController() = default;

void PlayGameController::SetHost(GameHost* host) { host_ = host ? host : &standaloneHost; }

// Collects the squares first, then notes where the counter rows and their kind pictures stand at
// creation, before a match begins. The chooser is made last; until then chooser_ is null, which is
// why other methods test it.
void PlayGameController::OnCreate() {
  GetAllCell();
  // The places of the rows of counters, the far side's first.
  for (const platform::ScreenObject* row : CountRows)
    if (row) countRowPlaces_.push_back(row->position);
  // A smaller y comes first. Rows at y 300 and -300 are swapped, so entry 0 becomes -300. With one
  // row there is nothing to order.
  if (countRowPlaces_.size() == 2 && countRowPlaces_[0].y > countRowPlaces_[1].y)
    std::swap(countRowPlaces_[0], countRowPlaces_[1]);
  // Entry 0 takes the places from ChessWhiteCount, entry 1 those from ChessBlackCount. Counters
  // without a kind picture are skipped, so an index here can differ from the counter's own.
  for (std::size_t row = 0; row < kindPlaces_.size(); ++row)
    for (const platform::ScreenObject* counter : row == 0 ? ChessWhiteCount : ChessBlackCount)
      if (const platform::ScreenObject* kind = CountKind(counter)) kindPlaces_[row].push_back(kind->position);
  // The search runs on the runtime's workers, so a headless run waits for it.
  chooser_ = std::make_unique<BackgroundMoveChooser>(
      [&runtime = Rt()](std::function<void()> job) { runtime.Work().Post(std::move(job)); });
}

// Saves first, then handles keys, and refreshes the texts and buttons last, so that they show what
// the keys changed in the same frame. An open review takes the keys in place of the pause, even
// when the canvas would accept Escape.
void PlayGameController::OnFrame() {
  // The clock has moved on since the last move was kept.
  if (Rt().Input().background) SaveMatch();
  // The back key pauses the match in front (a popup or the chooser takes it
  // itself); a review takes the keys it reads.
  if (review_)
    ReviewKeys();
  else if (Canvas && Canvas->blocksTouches && Canvas->opacity > 0 && Rt().KeyDown(platform::Key::Escape))
    BackKey();
  ShowBoardText();
  // The settings panel may have been opened over the match.
  ShowSwitches();
  ShowButtonsUsable();
}

// The match is saved before the search is discarded. chooser_ is null if OnCreate has not run.
void PlayGameController::OnDestroy() {
  SaveMatch();
  if (chooser_) chooser_->Discard();
}

// Rebuilds the list that the searches below go through. Cells hidden at this moment are left out,
// so a cell shown later is not found until this runs again. Without a Board the list stays empty
// and each search gives nullptr.
void PlayGameController::GetAllCell() {
  AllCell.clear();
  if (!Board) return;
  for (CellBase* cell : Board->GetAllBelow<CellBase>())
    if (cell->Object().shown) AllCell.push_back(cell);
}

// Takes screen coordinates, as PosX and PosY hold them; for a square of the rules' board use
// CellOn. Gives nullptr when no listed cell matches, so callers have to test the result.
CellBase* PlayGameController::CellAt(int column, int row) const {
  for (CellBase* cell : AllCell)
    if (cell->PosX == column && cell->PosY == row) return cell;
  return nullptr;
}

// Converts from the rules' board to the screen before searching. Passing a screen position here
// would convert it a second time and could find the wrong cell.
CellBase* PlayGameController::CellOn(BoardPoint square) const {
  const BoardPoint screen = BoardToScreen(square.X(), square.Y());
  return CellAt(screen.X(), screen.Y());
}

// Where cells overlap, the first in the list wins; a point off the squares gives nullptr.
CellBase* PlayGameController::CellUnder(platform::Vec2 point) const {
  for (CellBase* cell : AllCell)
    if (Rt().RectOf(cell->Object()).Contains(point.x, point.y)) return cell;
  return nullptr;
}

// The mode is read from the host first, because both ShowScreenParts and NewGame decide by
// CurrentGameMode.
void PlayGameController::ShowScreen() {
  CurrentGameMode = host_->ModeGamePlay();
  Difficult = host_->Difficult();
  ShowScreenParts();
  InitNewMatch();
}

// Brings the screen into view without starting a match; ShowScreen does that afterwards.
void PlayGameController::ShowScreenParts() {
  if (Canvas) {
    Canvas->opacity = 1;
    Canvas->blocksTouches = true;
  }
  if (CountChess) CountChess->Show();
  if (CooldownTime) CooldownTime->shown = CurrentGameMode == GameMode::Puzzle;
  ShowSwitches();
  ShowPuzzleParts();
}

void PlayGameController::HideScreen() {
  if (!Canvas) return;
  // Opacity serves as the sign that the screen is in view, so the match is left before it drops to
  // 0. A second call finds 0 and doesn't leave the match again.
  if (Canvas->opacity > 0) LeaveMatch();
  Canvas->opacity = 0;
  Canvas->blocksTouches = false;
}

void PlayGameController::LeaveMatch() {
  // Nothing goes on behind the menu: the clock stops and the computer's
  // turn is dropped, to be taken up again by Continue from the kept match,
  // which holds the time played up to now. A takeback under way finishes
  // first, keeping the match as it leaves it.
  StopTimeCount();
  // StopPendingWork would stop this object's sequences and clear isUndo, cutting the takeback off
  // halfway, so it is not reached.
  if (isUndo) return;
  // Kept before StopPendingWork, which finishes the glide and clears isThinking and isUndo.
  SaveMatch();
  StopPendingWork();
}

// Puts the captured-piece counters back to the first picture, then starts the match. The map
// argument is not read: NewGame takes the set-up from the host's levels or the standard record.
void PlayGameController::InitNewMatch(const MapDataGame*) {
  for (auto* counters : {&ChessBlackCount, &ChessWhiteCount})
    for (platform::ScreenObject* counter : *counters) {
      if (!counter || !counter->picture || NumberCount.empty()) continue;
      counter->picture->picture = NumberCount[0];
      counter->SetNaturalSize();
    }
  NewGame();
  // NewGame replaces _BoardState with a fresh one, so the frame is written after it.
  InitBoardState();
  // Has to follow NewGame, which would stop the waiting sequence through StopPendingWork and set
  // the status back to NowPlaying.
  if (clsChessEngine::isFirstTime) {
    CurrentStatus = GameStatus::Pause;
    Rt().Time().Start(this, WaitForBook());
  }
}

// Looks once a frame and lifts the pause when the flag falls. If the flag is already down, play
// resumes without waiting a frame.
platform::Sequence PlayGameController::WaitForBook() {
  while (clsChessEngine::isFirstTime) co_await platform::NextFrame{};
  CurrentStatus = GameStatus::NowPlaying;
}

void PlayGameController::InitBoardState() { _BoardState.WriteFrame(); }

// Stops what could still change the match: sequences first, then the search, then the glide on the
// board. NewGame and LeaveMatch both rely on it.
void PlayGameController::StopPendingWork() {
  // A computer turn or an undo of the old match never acts on the new one.
  Rt().Time().StopSequences(this);
  if (chooser_) chooser_->Discard();
  if (ThinkingMark) ThinkingMark->Hide();
  FinishGlide();
  // A stopped sequence doesn't run on to clear its own flags, so they are cleared here. Left set,
  // isThinking would keep the status line on the computer's move.
  isThinking = false;
  isUndo = false;
}

// Clears the old match, reads the new set-up into pieces, board and cells, then decides who
// starts, and refreshes the display last. The order matters: old work must end before the state it
// uses is cleared, and the display methods read the status set near the end.
void PlayGameController::NewGame() {
  // The old puzzle's work first: the computer's turn may wait behind it.
  ResetPuzzle();
  StopPendingWork();
  CloseReview();
  ClearSelection();
  if (PhongCap && PhongCap->shown) HidePhongCap();
  // Cancels this object's repeating calls, so it comes before StartTimeCount; anything that
  // repeats from there would otherwise be cancelled too.
  Rt().Time().CancelRepeating(this);
  // Frees the old pieces. The old currentMap still lists them by raw pointer, so it must not be
  // read again until emplace replaces it below.
  AllChess.clear();
  TempCell.clear();
  m_Time = 0;
  ShowClock();
  StartTimeCount();
  CurrentMove.clear();
  NextMove.clear();
  turns_.clear();
  takebacks_ = 0;
  ForgetSavedMatch();
  // Wiped before the new pieces are set, since SetView below touches just the cells that receive
  // one.
  for (CellBase* cell : AllCell) {
    cell->ClearPreCell();
    cell->ClearView();
  }
  _BoardState = {};
  // Every new match, a retry or the next puzzle too, plays the colour chosen now.
  IsMineWhite = Rt().Prefs().GetInt(host_->ChessColorKey(), 0) == 1;

  // Matches against a person or the computer start from the standard
  // set-up; the level records are the puzzles.
  std::string record;
  // A level number outside the list falls back to the first level: with 20 levels, number 25 loads
  // entry 0. With no levels the record stays empty.
  if (CurrentGameMode == GameMode::Puzzle) {
    const std::vector<std::string>& levels = host_->LevelData();
    const int n = host_->CurrentLevel();
    if (n >= 0 && static_cast<std::size_t>(n) < levels.size())
      record = levels[static_cast<std::size_t>(n)];
    else if (!levels.empty())
      record = levels[0];
  } else {
    record = StandardSetupRecord(IsMineWhite);
  }
  // Bad entries don't stop the match: they are logged and the readable pieces are still placed.
  // The log uses the level number counted from 0, so "level 4" there is "Puzzle 5" in the status
  // line.
  const ReadRecord read = ReadLevelRecord(record);
  const std::string level = "level " + std::to_string(host_->CurrentLevel());
  for (const std::string& entry : read.unreadable)
    Rt().Log().Line(level + ": unreadable piece entry \"" + entry + "\" skipped");
  for (const std::string& entry : read.doubled)
    Rt().Log().Line(level + ": piece entry \"" + entry + "\" on a square an earlier entry holds, skipped");
  // A piece's Position is in screen coordinates and _BoardState in the rules' own, hence the
  // conversion. AllChess owns each piece through a unique_ptr, so the pointers listed below stay
  // good when the vector grows.
  for (const ChessBase& piece : read.pieces) {
    const auto& made = AllChess.emplace_back(std::make_unique<ChessBase>(piece));
    _BoardState.at(ScreenToBoard(piece.Position.X(), piece.Position.Y())) = made->Code();
  }

  currentMap.emplace();
  currentMap->IsWhiteFirst = true;
  currentMap->CurrentTime = 0;
  for (const auto& piece : AllChess) currentMap->ListAllChess.push_back(piece.get());
  // A piece whose square has no listed cell stays in the match but is not drawn.
  for (ChessBase* piece : currentMap->ListAllChess)
    if (CellBase* cell = CellAt(piece->Position.X(), piece->Position.Y())) cell->SetView(*piece);

  // All four castling rights go together: granted in full from the standard set-up, withheld in a
  // puzzle. They are set before SetFEN receives the controller.
  const bool castling = CurrentGameMode != GameMode::Puzzle;
  kingsideCastling = queensideCastling = KINGsideCastling = QUEENsideCastling = castling;
  clsFEN::SetFEN(*this, "");
  // The set-up position is the first entry, so the list covers the match from its start.
  arrFEN = {Placement()};

  // isWhite holds the side to move, and Black here means side one, whatever colour it drew. When
  // side one has not drawn white, side two opens: between two people the turn passes to White,
  // otherwise the computer is asked to move while isWhite is still Black.
  isWhite = Black;
  if (!IsMineWhite) {
    if (CurrentGameMode == GameMode::TwoPlayer)
      isWhite = White;
    else
      ComputerMove();
  } else {
    BeginPuzzle(_BoardState);
  }
  // InitNewMatch may turn this into Pause afterwards, so it is not the last word on a new match.
  CurrentStatus = GameStatus::NowPlaying;
  matchEnd_ = MatchEnd::None;
  newBestTime_ = false;
  ShowSides();
  ShowMatchState();
  ShowPuzzleParts();
  ShowStatus();
}

// Chooses one line by priority: a wrong puzzle move, then an ended match, then a shown solution,
// and finally whose turn it is. Each earlier case returns, so the check test runs only for a match
// still in play.
void PlayGameController::ShowStatus() {
  // What the buttons can do, and whether the near side's clock runs,
  // change with what the line says.
  ShowButtonsUsable();
  ShowNearClock();
  if (!StatusText) return;
  static constexpr const char* kLevels[] = {"Easy", "Normal", "Hard"};
  // Clamped so that the index below stays within the three names: 0 reads as "Easy" and 7 as
  // "Hard".
  const int difficulty = std::clamp(static_cast<int>(Difficult), 1, 3);
  const std::string match = CurrentGameMode == GameMode::Puzzle      ? "Puzzle " + std::to_string(host_->CurrentLevel() + 1)
                            : CurrentGameMode == GameMode::OnePlayer ? std::string(kLevels[difficulty - 1])
                                                                     : std::string("Two players");
  const bool puzzle = CurrentGameMode == GameMode::Puzzle;
  if (puzzle && puzzle_.wrongTurn && CurrentStatus == GameStatus::NowPlaying) {
    StatusText->text = "Not the winning move";
    return;
  }
  // An ended match's line is its result alone, short enough for the line
  // whatever the match.
  if (Over()) {
    StatusText->text = EndLine();
    return;
  }
  std::string turn;
  // A solution still playing says "the solution"; one played out says "solution shown", with the
  // mate named only if there were moves to play.
  if (puzzle && puzzle_.solutionShown) {
    // A solution played to its end leaves the mate on the board.
    if (puzzle_.solutionPlayed && puzzle_.solution && !puzzle_.solution->empty()) {
      StatusText->text = EndText(MatchEnd::Checkmate) + " \u00b7 solution shown";
      return;
    }
    turn = puzzle_.solutionPlayed ? "solution shown" : "the solution";
  } else {
    const bool check = clsKing::IsChecked(_BoardState, isWhite);
    // Turns sides into colours. With IsMineWhite false, side one to move compares true with false
    // and gives "black to move"; side two compares false with false and gives "white to move".
    if (CurrentGameMode == GameMode::TwoPlayer)
      turn = (isWhite == Black) == IsMineWhite ? "white to move" : "black to move";
    else if (puzzle)
      turn = PuzzleTurnText(check);
    else if (isThinking || isWhite == White)
      turn = "the computer's move";
    else
      turn = "your move";
    // A puzzle is left out because PuzzleTurnText has already been told of the check.
    if (check && !puzzle) turn = "Check \u00b7 " + turn;
  }
  StatusText->text = match + " \u00b7 " + turn;
}

std::string PlayGameController::EndLine() const {
  if (CurrentStatus == GameStatus::Draw) return EndText(matchEnd_);
  const bool sideOneWon = CurrentStatus == GameStatus::BlackWin;
  const std::string winner = CurrentGameMode == GameMode::TwoPlayer ? (sideOneWon == IsMineWhite ? "white wins" : "black wins")
                             : !sideOneWon                          ? "you lose"
                             : CurrentGameMode == GameMode::Puzzle  ? "solved"
                                                                    : "you win";
  return Result().how + " \u00b7 " + winner;
}

// A null cell hides the mark, so callers can pass a failed search straight on.
void PlayGameController::PlaceMark(platform::ScreenObject* mark, const CellBase* cell) {
  if (!mark) return;
  mark->shown = cell != nullptr;
  if (cell) Rt().MoveCentreTo(*mark, Rt().CentreOf(cell->Object()));
}

// Only CurrentMove is tested for being empty, so NextMove must be filled and emptied along with
// it. Both hold screen positions, which is why they go to CellAt and not CellOn.
void PlayGameController::ShowBoardMarks() {
  const bool moved = !CurrentMove.empty();
  ShowMarks(_BoardState, moved ? CellAt(CurrentMove.back().X(), CurrentMove.back().Y()) : nullptr,
            moved ? CellAt(NextMove.back().X(), NextMove.back().Y()) : nullptr);
}

// Works from the board it is given, not from _BoardState. The first king mark belongs to Black and
// the second to White; further marks are left alone.
void PlayGameController::ShowMarks(const BoardState& board, const CellBase* from, const CellBase* to) {
  PlaceMark(LastMoveFrom, from);
  PlaceMark(LastMoveTo, to);
  for (std::size_t i = 0; i < KingMarks.size() && i < 2; ++i) {
    const ChessSide side = i == 0 ? Black : White;
    const BoardPoint king = clsKing::FindKingPosition(board, side);
    // A side without a king fails the first test, so IsChecked is not asked about it and its mark
    // is hidden.
    const bool attacked = !king.IsNone() && clsKing::IsChecked(board, side);
    PlaceMark(KingMarks[i], attacked ? CellOn(king) : nullptr);
  }
}

std::string PlayGameController::Placement() const { return clsFEN::GetPiecePlacementString(_BoardState); }

// The letter names the side, not the colour drawn: " w" is side two's turn and " b" side one's.
void PlayGameController::ShowBoardText() {
  if (!BoardText) return;
  // A review shows the position in view, as the squares do.
  if (review_) {
    BoardText->text = clsFEN::GetPiecePlacementString(review_->Board()) + (review_->ToMove() == White ? " w" : " b");
    return;
  }
  // Side 2's turn also while the computer thinks of its first move.
  BoardText->text = Placement() + (isWhite == White || isThinking ? " w" : " b");
}

// Ties each name to a field or method, and only here, so renaming a member leaves its string
// untouched. Canvas, Board, BoardText and StatusText are tested for null before use and may stay
// unset.
void PlayGameController::Register(platform::Registry& registry) {
  registry.Add<PlayGameController>("PlayGameController")
      .Setting("Canvas", &PlayGameController::Canvas)
      .Setting("Board", &PlayGameController::Board)
      .Setting("TimeText", &PlayGameController::TimeText)
      .Setting("Selecting", &PlayGameController::Selecting)
      .Setting("PhongCap", &PlayGameController::PhongCap)
      .Setting("ListChess", &PlayGameController::ListChess)
      .Setting("AddPosY", &PlayGameController::AddPosY)
      .Setting("UndoBtn", &PlayGameController::UndoBtn)
      .Setting("PauseBtn", &PlayGameController::PauseBtn)
      .Setting("DimmedOpacity", &PlayGameController::DimmedOpacity)
      .Setting("NumberCount", &PlayGameController::NumberCount)
      .Setting("CountChess", &PlayGameController::CountChess)
      .Setting("ChessWhiteCount", &PlayGameController::ChessWhiteCount)
      .Setting("ChessBlackCount", &PlayGameController::ChessBlackCount)
      .Setting("CooldownTime", &PlayGameController::CooldownTime)
      .Setting("CooldownBar", &PlayGameController::CooldownBar)
      .Setting("PromotionPictures", &PlayGameController::PromotionPictures)
      .Setting("LastMoveFrom", &PlayGameController::LastMoveFrom)
      .Setting("LastMoveTo", &PlayGameController::LastMoveTo)
      .Setting("KingMarks", &PlayGameController::KingMarks)
      .Setting("ThinkingMark", &PlayGameController::ThinkingMark)
      .Setting("BoardText", &PlayGameController::BoardText)
      .Setting("SavedMatchFile", &PlayGameController::SavedMatchFile)
      .Setting("DragPiece", &PlayGameController::DragPiece)
      .Setting("DragLift", &PlayGameController::DragLift)
      .Setting("DragOver", &PlayGameController::DragOver)
      .Setting("StatusText", &PlayGameController::StatusText)
      .Setting("MoveList", &PlayGameController::MoveList)
      .Setting("MoveListLength", &PlayGameController::MoveListLength)
      .Setting("FileLabels", &PlayGameController::FileLabels)
      .Setting("RankLabels", &PlayGameController::RankLabels)
      .Setting("CountRows", &PlayGameController::CountRows)
      .Setting("MaterialLeads", &PlayGameController::MaterialLeads)
      .Setting("FarSide", &PlayGameController::FarSide)
      .Setting("NearTimeText", &PlayGameController::NearTimeText)
      .Setting("GlidePiece", &PlayGameController::GlidePiece)
      .Setting("FadePiece", &PlayGameController::FadePiece)
      .Setting("GlideSeconds", &PlayGameController::GlideSeconds)
      .Setting("TargetDot", &PlayGameController::TargetDot)
      .Setting("TargetRing", &PlayGameController::TargetRing)
      .Setting("TargetShowsMover", &PlayGameController::TargetShowsMover)
      .Setting("HintBtn", &PlayGameController::HintBtn)
      .Setting("HintMark", &PlayGameController::HintMark)
      .Setting("WrongMoveBar", &PlayGameController::WrongMoveBar)
      .Setting("SolutionBar", &PlayGameController::SolutionBar)
      .Setting("TimeStars", &PlayGameController::TimeStars)
      .Setting("StarOn", &PlayGameController::StarOn)
      .Setting("StarOff", &PlayGameController::StarOff)
      .Setting("SolutionSeconds", &PlayGameController::SolutionSeconds)
      .Setting("EndPauseSeconds", &PlayGameController::EndPauseSeconds)
      .Setting("ReviewBar", &PlayGameController::ReviewBar)
      .Setting("ReviewSteps", &PlayGameController::ReviewSteps)
      .Setting("ReviewMoves", &PlayGameController::ReviewMoves)
      .Setting("ReviewMoveTexts", &PlayGameController::ReviewMoveTexts)
      .Setting("ReviewMoveMark", &PlayGameController::ReviewMoveMark)
      .Setting("ReviewSlots", &PlayGameController::ReviewSlots)
      .Setting("ReviewStartText", &PlayGameController::ReviewStartText)
      .Handler("ShowScreen", &PlayGameController::ShowScreen)
      .Handler("HideScreen", &PlayGameController::HideScreen)
      .Handler("NewGame", &PlayGameController::NewGame)
      .Handler("ChosePhongCap", &PlayGameController::ChosePhongCap)
      .Handler("CancelPhongCap", &PlayGameController::CancelPhongCap)
      .Handler("ComputerMove", &PlayGameController::ComputerMove)
      .Handler("UndoClick", &PlayGameController::UndoClick)
      .Handler("ButtonPause", &PlayGameController::ButtonPause)
      .Handler("ButtonHint", &PlayGameController::ButtonHint)
      .Handler("ButtonTryAgain", &PlayGameController::ButtonTryAgain)
      .Handler("ButtonShowSolution", &PlayGameController::ButtonShowSolution)
      .Handler("ButtonReview", &PlayGameController::ButtonReview)
      .Handler("ReviewFirst", &PlayGameController::ReviewFirst)
      .Handler("ReviewBack", &PlayGameController::ReviewBack)
      .Handler("ReviewForward", &PlayGameController::ReviewForward)
      .Handler("ReviewLast", &PlayGameController::ReviewLast)
      .Handler("ReviewBy", &PlayGameController::ReviewBy)
      .Handler("ReviewDone", &PlayGameController::ReviewDone);
}

}  // namespace game
