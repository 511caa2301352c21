// The match in play kept in the data folder, so that closing the game (or
// its being killed) loses nothing: written at the end of every move, when
// the game goes to the background and when it closes.

#include "game/kept_match_check.h"
#include "game/play_game_controller.h"
#include "platform/runtime.h"
#include "rules/fen.h"

namespace game {

namespace {

using namespace Chess_Usercontrol;

// A match is kept as its last move left it, so one kept by a game that did
// not judge positions may be over: a king taken, or an end by the rules.
bool IsOver(const SavedMatch& m) {
  for (const SavedPiece& p : m.pieces)
    if (p.piece.Type == ChessPieceType::King && !p.onBoard) return true;
  return JudgePosition(BoardOf(m), m.positions, Opponent(m.toMove)).status != GameStatus::NowPlaying;
}

}  // namespace

SavedMatch PlayGameController::Snapshot() const {
  SavedMatch m;
  m.mode = CurrentGameMode;
  m.difficulty = Difficult;
  m.mineWhite = IsMineWhite;
  m.level = host_->CurrentLevel();
  m.toMove = isWhite;
  m.time = m_Time;
  m.takebacks = takebacks_;
  m.hinted = puzzle_.hinted;
  m.wrongTurn = puzzle_.wrongTurn ? static_cast<int>(*puzzle_.wrongTurn) : -1;
  // A computer's turn under way is kept as it began, its random draws too,
  // so that once continued the computer answers as it would have.
  m.random = isThinking ? turnRandom_ : Rt().Random().State();
  for (const auto& piece : AllChess) {
    const CellBase* cell = CellAt(piece->Position.X(), piece->Position.Y());
    // A target mark covers what its square holds.
    const ChessBase* shown = cell && cell->CellStatus == CellBase::CellType::Temp ? cell->PreChess
                             : cell                                               ? cell->CurrentType
                                                                                  : nullptr;
    m.pieces.push_back({*piece, shown == piece.get()});
  }
  std::size_t move = 0;
  for (const TurnRecord& turn : turns_) {
    SavedTurn saved;
    saved.moved = turn.moved && move < CurrentMove.size();
    if (saved.moved) {
      saved.from = CurrentMove[move];
      saved.to = NextMove[move];
      ++move;
    }
    for (std::size_t i = 0; i < AllChess.size(); ++i)
      if (AllChess[i].get() == turn.captured) saved.captured = static_cast<int>(i);
    saved.movedType = turn.movedType;
    m.turns.push_back(saved);
  }
  m.positions = arrFEN;
  return m;
}

void PlayGameController::SaveMatch() {
  if (SavedMatchFile.empty() || arrFEN.empty() || CurrentStatus != GameStatus::NowPlaying) return;
  // A pawn waiting for its promotion is half a move: the file keeps the
  // match as it stood before it, and the chooser's answer completes it.
  if (PhongCap && PhongCap->shown) return;
  // Kept in memory, and written as soon as it can be, while the disk refuses it.
  Rt().Kept().Write(SavedMatchFile, WriteSavedMatch(Snapshot()), Rt().Time().UnscaledTime());
}

void PlayGameController::ForgetSavedMatch() {
  if (!SavedMatchFile.empty()) Rt().Kept().Remove(SavedMatchFile, Rt().Time().UnscaledTime());
}

bool PlayGameController::ReadSavedMatchFile(SavedMatch& match) {
  std::string text, error;
  if (SavedMatchFile.empty() || !Rt().Kept().Exists(SavedMatchFile)) return false;
  if (Rt().Kept().Read(SavedMatchFile, text, error) && ReadSavedMatch(text, match, error)) {
    if (IsOver(match))
      error = "the match is over";
    else if (KeptMatchFits(match, error))
      return true;
  }
  Rt().Log().Line("kept match " + SavedMatchFile + " dropped: " + error);
  ForgetSavedMatch();
  return false;
}

bool PlayGameController::KeptMatchFits(const SavedMatch& match, std::string& error) const {
  error = KeptMatchProblem(match);
  // Going on with a match sets the level in play: a puzzle must be one the
  // progress holds open, so that solving it moves the progress on as play would.
  if (error.empty() && !host_->InLadder(match.level))
    error = "level index " + std::to_string(match.level) + " is not one of the ladder's";
  else if (error.empty() && match.mode == GameMode::Puzzle && !host_->LevelOpen(match.level))
    error = "puzzle " + std::to_string(match.level + 1) + " is not open";
  return error.empty();
}

void PlayGameController::ContinuePuzzle(const SavedMatch& m) {
  ShowPuzzleParts();
  // Side 1's first turn came after the computer's opening move, if it opened.
  const std::size_t first = IsMineWhite ? 0 : 1;
  if (CurrentGameMode != GameMode::Puzzle || arrFEN.size() <= first) return;
  BoardState board;
  clsFEN::SetPiecePlacement(board, arrFEN[first]);
  BeginPuzzle(board);
  // The help already given still caps the grade, and a wrong move still
  // offers Try again and the solution.
  puzzle_.hinted = m.hinted;
  if (m.wrongTurn >= 0) puzzle_.wrongTurn = static_cast<std::size_t>(m.wrongTurn);
  ShowPuzzleParts();
  ShowStatus();
  ShowTimeStars();
}

bool PlayGameController::ContinueMatch(const SavedMatch& m) {
  for (const SavedPiece& p : m.pieces)
    if (p.onBoard && !CellAt(p.piece.Position.X(), p.piece.Position.Y())) return false;
  // The old puzzle's work is cancelled before the wait for the computer's
  // turn, which may stand behind it on the workers.
  CurrentGameMode = m.mode;
  ResetPuzzle();
  StopPendingWork();
  CloseReview();
  ClearSelection();
  if (PhongCap && PhongCap->shown) HidePhongCap();
  Difficult = m.difficulty;
  IsMineWhite = m.mineWhite;
  ShowScreenParts();
  for (CellBase* cell : AllCell) {
    cell->ClearPreCell();
    cell->ClearView();
  }
  _BoardState = {};
  AllChess.clear();
  for (const SavedPiece& p : m.pieces) {
    ChessBase& piece = *AllChess.emplace_back(std::make_unique<ChessBase>(p.piece));
    if (!p.onBoard) continue;
    _BoardState.at(ScreenToBoard(piece.Position.X(), piece.Position.Y())) = piece.Code();
    CellAt(piece.Position.X(), piece.Position.Y())->SetView(piece);
  }
  currentMap.emplace();
  currentMap->IsWhiteFirst = true;
  for (const auto& piece : AllChess) currentMap->ListAllChess.push_back(piece.get());
  CurrentMove.clear();
  NextMove.clear();
  turns_.clear();
  takebacks_ = m.takebacks;
  for (const SavedTurn& t : m.turns) {
    if (t.moved) {
      CurrentMove.push_back(t.from);
      NextMove.push_back(t.to);
    }
    turns_.push_back({t.moved, t.captured >= 0 ? AllChess[static_cast<std::size_t>(t.captured)].get() : nullptr,
                      t.movedType});
  }
  const bool castling = CurrentGameMode != GameMode::Puzzle;
  kingsideCastling = queensideCastling = KINGsideCastling = QUEENsideCastling = castling;
  _BoardState.WriteFrame();
  _EnPassantPoint = _EnPassantVector2 = {};
  arrFEN = m.positions;
  isWhite = m.toMove;
  CurrentStatus = GameStatus::NowPlaying;
  matchEnd_ = MatchEnd::None;
  newBestTime_ = false;
  Rt().Time().CancelRepeating(this);
  m_Time = m.time;
  ShowClock();
  StartTimeCount();
  if (!m.random.empty() && !Rt().Random().Restore(m.random)) Rt().Log().Line("kept match: random state not restored");
  ShowSides();
  ShowMatchState();
  ShowStatus();
  ContinuePuzzle(m);
  if (CurrentGameMode != GameMode::TwoPlayer && isWhite == White) ComputerMove();
  return true;
}

}  // namespace game
