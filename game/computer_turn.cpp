// The computer's turn: the book first, else the move chooser on a worker
// thread while frames go on; then the move on the squares and the board.

#include "engine/chess_engine.h"
#include "game/play_game_controller.h"
#include "platform/runtime.h"
#include "rules/fen.h"

namespace game {

namespace {

using namespace Chess_Usercontrol;

bool IsKingCode(std::int32_t code) { return code >= 60 && code <= 69; }

// The reply waits until the player's move has landed, then this much game
// time more, so that the two moves read as two; book replies too.
constexpr double kReplyPause = 0.4;
// An answer later than the pause by this much shows that the computer is
// thinking.
constexpr float kShowThinkingAfter = 0.3f;

// A book file may name any squares: a reply is played only when the rules
// allow it for the computer's side in this position.
bool IsLegalReply(const BoardState& board, const clsMove& move, BoardPoint enPassant) {
  if (!IsSquare(move.CurPos.X(), move.CurPos.Y()) || !IsSquare(move.NewPos.X(), move.NewPos.Y())) return false;
  const std::int32_t code = board.at(move.CurPos);
  if (code <= 0 || SideOf(code) != White) return false;
  return clsChessRules::CanMove(
      clsChessRules::FindAllLegalMove(board, move.CurPos, static_cast<ChessPieceType>(TypeOf(code)), enPassant),
      move.NewPos);
}

}  // namespace

void PlayGameController::ComputerMove() {
  turnRandom_ = Rt().Random().State();
  isThinking = true;
  ShowStatus();
  Rt().Time().Start(this, ComputerThinking());
}

platform::Sequence PlayGameController::ComputerThinking() {
  const std::string key = clsFEN::GetFENWithoutMoveNumber(*this);
  MyMove.reset();
  MyMove = clsChessEngine::ReadFromBook(key);
  if (MyMove && !IsLegalReply(_BoardState, *MyMove, _EnPassantVector2)) {
    Rt().Log().Line("opening book: the reply " + MyMove->ToString() + " to \"" + key +
                    "\" is not a legal move here; ignored, the search chooses");
    MyMove.reset();
  }
  co_await platform::NextFrame{};

  const bool searching = !MyMove;
  if (searching) {
    MyMove = clsMove{};
    if (CurrentGameMode == GameMode::Puzzle)
      StartPuzzleReply();
    else
      chooser_->Start(_BoardState, arrFEN, White, Difficult, _EnPassantVector2);
  }
  // The search runs while the player's move lands.
  while (GlidePiece && GlidePiece->shown) co_await platform::NextFrame{};
  const double landed = Rt().Time().GameTime();
  if (searching) {
    // Collected from the next frame on, never in this one: however fast the
    // worker, the move lands in the same frame of a headless run.
    std::optional<MoveChoice> choice;
    float waited = 0;
    do {
      co_await platform::NextFrame{};
      waited += Rt().Time().UnscaledDeltaTime();
      if (ThinkingMark && waited > kReplyPause + kShowThinkingAfter) ThinkingMark->Show();
    } while (!(choice = chooser_->Poll()));
    if (ThinkingMark) ThinkingMark->Hide();
    MyMove = choice->Move;
  }
  if (const double left = kReplyPause - (Rt().Time().GameTime() - landed); left > 0)
    co_await platform::WaitSeconds{left};
  // Nor does a reply land under a popup, where no one would see it.
  while (Rt().Time().TimeScale() == 0) co_await platform::NextFrame{};

  // The move may take the player's king: that ends the match, lost.
  std::int32_t taken = 0;
  if (MyMove) {
    const BoardPoint to = MyMove->NewPos;
    if (IsSquare(to.X(), to.Y())) taken = _BoardState.at(to);
  }
  const std::size_t movesBefore = CurrentMove.size();
  AiMove();
  const bool moved = CurrentMove.size() > movesBefore;
  if (!moved) turns_.push_back({});  // a turn without a move is still a turn to take back
  ShowMatchState();
  isThinking = false;
  isWhite = Black;
  ShowStatus();
  ShowBoardText();  // the per-frame update has run before this step
  arrFEN.push_back(Placement());
  if (moved && IsKingCode(taken) && SideOf(taken) == Black) {
    Finish(GameStatus::WhiteWin, MatchEnd::KingTaken);
  } else if (!JudgeMove(White)) {
    if (moved) SoundMove(White, taken != 0);
    SaveMatch();
    BeginPuzzle(_BoardState);
  }
}

void PlayGameController::AiMove() {
  if (!MyMove) return;
  CellBase* F = CellAt(8 - MyMove->CurPos.X(), MyMove->CurPos.Y() - 1);
  CellBase* T = CellAt(8 - MyMove->NewPos.X(), MyMove->NewPos.Y() - 1);
  if (!F || !T || !F->CurrentType || F->CurrentType->IsWhite == Black) return;
  MovePiece(*F, *T);
  const ChessBase& piece = *T->CurrentType;
  if (piece.Type == ChessPieceType::Pawn && piece.Position.Y() == 7) PromotePawn(4);
}

bool PlayGameController::MovePiece(CellBase& F, CellBase& T) {
  if (!F.CurrentType) return false;
  ChessBase& piece = *F.CurrentType;
  ChessBase* captured = T.CurrentType;
  const ChessPieceType movedType = piece.Type;
  T.SetView(piece);
  _BoardState.at(F.BoardSquare()) = 0;
  F.ClearPreCell();
  F.ClearView();
  Glide(F, T, captured);
  RecordMove(F, T, captured, movedType);
  currentCell = &T;
  _BoardState.at(8 - piece.Position.X(), piece.Position.Y() + 1) = piece.Code();
  return true;
}

}  // namespace game
