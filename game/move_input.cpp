// Taps on the board: selection, target marks, moves by hand and promotion.

#include <utility>

#include "game/play_game_controller.h"
#include "platform/runtime.h"
#include "rules/chess_rules.h"

namespace game {

namespace {

using namespace Chess_Usercontrol;

constexpr platform::Color kMarkerShown{1, 1, 1, 1};
constexpr platform::Color kMarkerHidden{1, 1, 1, 0};
// A dragged piece's own square shows it faintly until it lands.
constexpr float kLeftBehind = 0.35f;
// How long the line under the board says why a move was refused.
constexpr double kRefusalSeconds = 2;

bool IsKingCode(std::int32_t code) { return code >= 60 && code <= 69; }

platform::Vec2 Moved(platform::Vec2 point, platform::Vec2 by) { return {point.x + by.x, point.y + by.y}; }

}  // namespace

bool PlayGameController::Covered() const { return (PhongCap && PhongCap->shown) || host_->PopupShown(); }

bool PlayGameController::TakesTaps() const {
  return CurrentStatus == GameStatus::NowPlaying && !isThinking && !isUndo && !Covered() && !review_;
}

void PlayGameController::SelectingThisCell(CellBase& S) {
  if (!TakesTaps()) return;
  // A tap that moves a piece sounds as the move does; any other one clicks.
  const bool moves = S.CellStatus == CellBase::CellType::Temp && S.CurrentType && S.CurrentType->IsWhite == isWhite;
  if (!moves) host_->OnPlayEffect();
  if (CurrentGameMode != GameMode::TwoPlayer && isWhite != Black) return;
  if (RefuseUnsafeMove(S)) return;
  if (!S.CurrentType) return;

  if (S.CellStatus == CellBase::CellType::Temp) {
    ChessBase& P = *S.CurrentType;
    if (P.IsWhite != isWhite) return;
    CellBase* F = preCell;
    for (CellBase* cell : TempCell) cell->ClearView();
    TempCell.clear();
    // Without its mark the target shows what it held: the piece taken, if any.
    ChessBase* captured = S.CurrentType;
    if (F && F->CurrentType) {
      _BoardState.at(F->BoardSquare()) = 0;
      F->ClearPreCell();
      F->ClearView();
      RecordMove(*F, S, captured, P.Type);
      preCell = nullptr;
    }
    // Side 1 promotes on row 0; by hand in the two-player mode side 2 does on row 7.
    const bool promotes = P.Type == ChessPieceType::Pawn &&
                          (P.IsWhite == Black ? S.PosY == 0 : S.PosY == 7 && CurrentGameMode == GameMode::TwoPlayer);
    // With auto-queen the pawn moves as the chooser's queen (recorded as the pawn it was).
    if (promotes && host_->AutoQueen()) P.Type = ChessPieceType::Queen;
    S.SetView(P);
    if (F && !dropping_) Glide(*F, S, captured);
    if (Selecting && Selecting->picture) Selecting->picture->color = kMarkerHidden;
    currentCell = &S;
    // A king taken leaves the board as any piece does: the taker stands there.
    const bool kingTaken = IsKingCode(_BoardState.at(S.BoardSquare()));
    _BoardState.at(S.BoardSquare()) = P.Code();
    if (!kingTaken && promotes && P.Type == ChessPieceType::Pawn) {
      // The pawn lands now, what it took counted; the move is listed once the
      // piece it becomes is chosen, and a check by that piece sounds then.
      CountChessNumber();
      ShowBoardMarks();
      host_->PlayMatchSound(captured ? MatchSound::Capture : MatchSound::Move);
      ShowPhongCap();
      return;
    }
    ShowMatchState();
    if (kingTaken) {
      EndGame();
      return;
    }
    isWhite = Opponent(isWhite);
    arrFEN.push_back(Placement());
    if (JudgeMove(P.IsWhite)) return;
    SoundMove(P.IsWhite, captured != nullptr);
    // Kept before the computer's turn draws from the random source.
    SaveMatch();
    CheckPuzzleMove();
    if (CurrentGameMode != GameMode::TwoPlayer) ComputerMove();
    ShowStatus();
    return;
  }
  if (S.CurrentType->IsWhite != isWhite) return;
  // A tap on the piece already selected before this touch lets it go.
  if (preCell == &S && selectedByTouch_ != &S) {
    ClearSelection();
    return;
  }
  selectedByTouch_ = nullptr;
  Select(S);
}

void PlayGameController::SoundMove(ChessSide mover, bool captured) {
  host_->PlayMatchSound(clsKing::IsChecked(_BoardState, Opponent(mover)) ? MatchSound::Check
                        : captured                                      ? MatchSound::Capture
                                                                        : MatchSound::Move);
}

void PlayGameController::Select(CellBase& S) {
  if (preCell)
    for (CellBase* cell : TempCell) cell->ClearView();
  TempCell.clear();
  if (Selecting) {
    if (Selecting->picture) Selecting->picture->color = kMarkerShown;
    Rt().MoveCentreTo(*Selecting, Rt().CentreOf(S.Object()));
  }
  ShowTempMove(S, OfferedMoves(S));
  preCell = &S;
}

bool PlayGameController::BeginDrag(CellBase& S) {
  if (!DragPiece || !DragPiece->picture || !TakesTaps() || !S.CurrentType || S.CellStatus != CellBase::CellType::None ||
      S.CurrentType->IsWhite != isWhite || (CurrentGameMode != GameMode::TwoPlayer && isWhite != Black) || !S.image ||
      !S.image->picture)
    return false;
  // The touch that selects the piece is not the one that lets it go.
  selectedByTouch_ = preCell == &S ? nullptr : &S;
  Select(S);
  dragFrom_ = &S;
  DragPiece->picture->picture = S.image->picture->picture;
  DragPiece->turned = S.image->turned;
  DragPiece->SetNaturalSize();
  Rt().MoveCentreTo(*DragPiece, Moved(Rt().CentreOf(S.Object()), DragLift));
  DragPiece->Show();
  PlaceMark(DragOver, &S);
  S.image->picture->color.a = kLeftBehind;
  return true;
}

void PlayGameController::DragTo(platform::Vec2 point) {
  if (!dragFrom_) return;
  if (DragPiece) Rt().MoveCentreTo(*DragPiece, Moved(point, DragLift));
  PlaceMark(DragOver, CellUnder(point));
}

void PlayGameController::EndDrag(platform::Vec2 point, bool cancelled) {
  CellBase* from = std::exchange(dragFrom_, nullptr);
  if (!from) return;
  if (DragPiece) DragPiece->Hide();
  PlaceMark(DragOver, nullptr);
  if (from->CurrentType && from->image && from->image->picture) from->image->picture->color.a = 1;
  if (cancelled) return;
  // The piece lands on the square under the finger, not under the lifted picture.
  CellBase* under = CellUnder(point);
  if (!under || under == from) return;
  if (under->CellStatus == CellBase::CellType::Temp) {
    dropping_ = true;
    SelectingThisCell(*under);
    dropping_ = false;
  } else if (RefuseUnsafeMove(*under)) {
    host_->OnPlayEffect();
  }
}

bool PlayGameController::RefuseUnsafeMove(const CellBase& target) {
  if (!StatusText || !host_->LegalMovesOnly() || !TakesTaps() || !preCell || !preCell->CurrentType ||
      target.CellStatus == CellBase::CellType::Temp ||
      !clsChessRules::CanMove(FindAllPossibleMove(*preCell), target.BoardSquare()))
    return false;
  const std::string reason = clsKing::IsChecked(_BoardState, isWhite) ? "Your king would still be in check"
                                                                       : "Your king would be in check";
  StatusText->text = reason;
  // Only the latest refusal's time ends it; a move shows the match's line at once.
  const int refusal = ++refusals_;
  Rt().Time().After(this, kRefusalSeconds, [this, refusal, reason] {
    if (refusal == refusals_ && StatusText->text == reason) ShowStatus();
  });
  return true;
}

void PlayGameController::Glide(const CellBase& from, CellBase& to, const ChessBase* captured) {
  FinishGlide();
  if (!GlidePiece || !GlidePiece->picture || !to.image || !to.image->picture || !to.ShowsPiece()) return;
  const platform::Vec2 start = Rt().CentreOf(from.Object()), end = Rt().CentreOf(to.Object());
  if (FadePiece && FadePiece->picture && captured) {
    FadePiece->picture->picture = ListChess.at(static_cast<std::size_t>(to.GetChess(*captured)));
    FadePiece->turned = Turned(*captured);
    FadePiece->picture->color = {1, 1, 1, 1};
    FadePiece->SetNaturalSize();
    Rt().MoveCentreTo(*FadePiece, end);
    FadePiece->Show();
    platform::TweenOptions fade;
    fade.unscaled = true;
    fade.owner = this;
    fade.done = [this] { FadePiece->Hide(); };
    Rt().Time().TweenColor(*FadePiece, {1, 1, 1, 0}, GlideSeconds, fade);
  }
  GlidePiece->picture->picture = to.image->picture->picture;
  GlidePiece->turned = to.image->turned;
  GlidePiece->SetNaturalSize();
  Rt().MoveCentreTo(*GlidePiece, end);
  const platform::Vec2 target = GlidePiece->position;
  Rt().MoveCentreTo(*GlidePiece, start);
  GlidePiece->Show();
  to.image->picture->color.a = 0;  // the piece arrives with the glide
  glideTo_ = &to;
  platform::TweenOptions glide;
  glide.unscaled = true;  // a popup that follows does not stop it half-way
  glide.owner = this;
  glide.done = [this] { FinishGlide(); };
  Rt().Time().TweenPosition(*GlidePiece, target, GlideSeconds, glide);
}

void PlayGameController::FinishGlide() {
  if (CellBase* to = std::exchange(glideTo_, nullptr); to && to->ShowsPiece())
    to->image->picture->color.a = 1;
  if (GlidePiece && GlidePiece->shown) {
    Rt().Time().StopTweens(*GlidePiece);
    GlidePiece->Hide();
  }
}

void PlayGameController::ClearSelection() {
  for (CellBase* cell : TempCell) cell->ClearView();
  TempCell.clear();
  preCell = nullptr;
  selectedByTouch_ = nullptr;
  if (Selecting && Selecting->picture) Selecting->picture->color = kMarkerHidden;
}

PointList PlayGameController::FindAllPossibleMove(const CellBase& S) const {
  if (!S.CurrentType) return {};
  return clsChessRules::FindAllPossibleMove(_BoardState, S.BoardSquare(), S.CurrentType->Type, _EnPassantVector2);
}

PointList PlayGameController::OfferedMoves(const CellBase& S) const {
  if (!S.CurrentType || !host_->LegalMovesOnly()) return FindAllPossibleMove(S);
  return clsChessRules::FindAllLegalMove(_BoardState, S.BoardSquare(), S.CurrentType->Type, _EnPassantVector2);
}

void PlayGameController::ShowTempMove(CellBase& S, const PointList& targets) {
  if (!S.CurrentType) return;
  for (const BoardPoint& target : targets) {
    for (CellBase* cell : AllCell) {
      if (cell->BoardSquare() != target) continue;
      cell->TempView(*S.CurrentType);
      TempCell.push_back(cell);
      break;
    }
  }
}

void PlayGameController::ShowPhongCap() {
  Rt().Time().SetTimeScale(0);
  if (!PhongCap) return;
  // The chooser offers the promoting side's pieces: queen, rook, bishop, knight.
  static constexpr ChessPieceType kChoices[] = {ChessPieceType::Queen, ChessPieceType::Rook, ChessPieceType::Bishop,
                                                ChessPieceType::Knight};
  if (currentCell && currentCell->CurrentType) {
    for (std::size_t i = 0; i < PromotionPictures.size() && i < std::size(kChoices); ++i) {
      platform::ScreenObject* picture = PromotionPictures[i];
      if (!picture || !picture->picture) continue;
      ChessBase shown = *currentCell->CurrentType;
      shown.Type = kChoices[i];
      picture->picture->picture = ListChess.at(static_cast<std::size_t>(currentCell->GetChess(shown)));
    }
  }
  // The far side's player across the table chooses facing the chooser.
  PhongCap->turned = currentCell && currentCell->CurrentType && Turned(*currentCell->CurrentType);
  PhongCap->Show();
}

void PlayGameController::ChosePhongCap(std::int32_t promote) {
  if (!PhongCap || !PhongCap->shown) return;  // a stray press after the choice
  PromotePawn(promote);
  HidePhongCap();
  ShowMatchState();
  const ChessSide mover = isWhite;
  isWhite = Opponent(isWhite);
  arrFEN.push_back(Placement());
  if (JudgeMove(mover)) return;
  if (clsKing::IsChecked(_BoardState, isWhite)) host_->PlayMatchSound(MatchSound::Check);
  SaveMatch();
  CheckPuzzleMove();
  if (CurrentGameMode != GameMode::TwoPlayer) ComputerMove();
  ShowStatus();
}

void PlayGameController::CancelPhongCap() {
  if (!PhongCap || !PhongCap->shown) return;
  HidePhongCap();
  // The move was recorded as the pawn landed, but neither listed nor passed
  // on: taking its turn back is all there is to undo.
  Undo();
  ShowBoardText();
  ShowStatus();
}

void PlayGameController::HidePhongCap() {
  Rt().Time().SetTimeScale(1);
  if (PhongCap) PhongCap->Hide();
}

void PlayGameController::PromotePawn(std::int32_t type) {
  if (!currentCell || !currentCell->CurrentType) return;
  ChessBase& piece = *currentCell->CurrentType;
  piece.Type = static_cast<ChessPieceType>(type + 1);
  currentCell->SetView(piece);
  _BoardState.at(8 - piece.Position.X(), piece.Position.Y() + 1) = piece.Code();
}

}  // namespace game
