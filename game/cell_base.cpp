/*
 * Draws one square from two pointers: CurrentType, the record it stands for now, and PreChess, the
 * one a target mark covers. SetView and ClearView draw through ShowOnly; TempView puts the moving
 * piece in CurrentType and sets the covered one aside until ClearView brings it back. Pictures,
 * offsets and taps belong to the match, or to the editor when no match is set.
 */
#include "game/cell_base.h"

#include "game/board_editor.h"
#include "game/play_game_controller.h"

namespace game {

namespace {

using Chess_Usercontrol::ChessBase;
using Chess_Usercontrol::White;

constexpr platform::Color kShown{1, 1, 1, 1};
constexpr platform::Color kEmpty{0, 0, 0, 0};
constexpr platform::Color kMark{1, 1, 1, 0.5f};
const std::vector<platform::Picture> kNoPictures;
const std::vector<std::int32_t> kNoOffsets;

}  // namespace

void CellBase::OnCreate() {
  if (!image || !image->picture) return;
  // The square's own tap area takes the tap, not the piece drawn on it.
  image->picture->catchesTaps = false;
  // Taken once here: ShowOnly later moves and resizes the image, and rect does not follow.
  rect = {image->position.x, image->position.y, image->size.x, image->size.y};
}

const std::vector<platform::Picture>& CellBase::Pictures() const {
  if (MainController) return MainController->ListChess;
  return MapEditor ? MapEditor->PiecePictures() : kNoPictures;
}

const std::vector<std::int32_t>& CellBase::Offsets() const {
  if (MainController) return MainController->AddPosY;
  return MapEditor ? MapEditor->PieceOffsets() : kNoOffsets;
}

bool CellBase::MineWhite() const {
  if (MainController) return MainController->IsMineWhite;
  return MapEditor && MapEditor->SideOneDrawnWhite();
}

// The record tells the side, not the colour. With MineWhite() true, side 1 takes the white set, so
// its pawn (type 1) is picture 6 and its king (6) picture 11, while side 2 uses 0 to 5.
std::int32_t CellBase::GetChess(const ChessBase& piece) const {
  const std::int32_t t = static_cast<std::int32_t>(piece.Type);
  const bool whiteSet = (piece.IsWhite == White) != MineWhite();
  return whiteSet ? t + 5 : t - 1;
}

// Writes this square into the shared record's Position, so it is for a piece that really stands
// here; TempView leaves Position alone.
void CellBase::SetView(ChessBase& piece) {
  CurrentType = &piece;
  Type = piece.Type;
  piece.Position = Chess_Usercontrol::BoardPoint(PosX, PosY);
  ShowOnly(&piece);
}

void CellBase::ShowOnly(const ChessBase* look) {
  if (!image || !image->picture) return;
  showsPiece_ = look != nullptr;
  if (!look) {
    image->picture->color = kEmpty;
    return;
  }
  image->picture->color = kShown;
  // at() throws on an index past the list, so drawing a piece needs an owner that supplies the
  // pictures.
  image->picture->picture = Pictures().at(static_cast<std::size_t>(GetChess(*look)));
  image->turned = MainController && MainController->Turned(*look);
  image->SetNaturalSize();
  const std::vector<std::int32_t>& offsets = Offsets();
  const std::size_t kind = static_cast<std::size_t>(look->Type) - 1;
  if (kind < offsets.size()) image->position = {0, static_cast<float>(offsets[kind])};
}

// A PreChess still set is drawn again at the end. To empty a square for good, call ClearPreCell
// first, as MovePiece does. Type keeps its last value, so test CurrentType for emptiness.
void CellBase::ClearView() {
  if (mark) mark->Hide();
  ShowOnly(nullptr);
  CurrentType = nullptr;
  CellStatus = CellType::None;
  firstTime = true;
  if (PreChess) SetView(*PreChess);
}

void CellBase::ClearPreCell() { PreChess = nullptr; }

void CellBase::TempView(ChessBase& piece) {
  // Only the first call since ClearView saves the covered piece; a second would find the moving
  // piece in CurrentType and save that.
  if (firstTime) {
    firstTime = false;
    PreChess = CurrentType;
  }
  CurrentType = &piece;
  CellStatus = CellType::Temp;
  ShowMark(PreChess != nullptr);
  // The square goes on showing what it holds, unless the description asks
  // for the moving piece's faint copy over it.
  if (!MainController || !MainController->TargetShowsMover || !image || !image->picture) return;
  image->picture->color = kMark;
  image->picture->picture = Pictures().at(static_cast<std::size_t>(GetChess(piece)));
  image->turned = MainController->Turned(piece);
  image->SetNaturalSize();
}

void CellBase::ShowMark(bool ring) {
  if (!mark || !MainController) return;
  if (mark->picture) mark->picture->picture = ring ? MainController->TargetRing : MainController->TargetDot;
  mark->Show();
}

void CellBase::OnCurrentChessClick() {
  if (MainController)
    MainController->SelectingThisCell(*this);
  else if (MapEditor)
    MapEditor->OnCellClick(*this);
}

// Returns false without a match, so an editor's board has no drags.
bool CellBase::OnDragBegin(platform::Vec2) { return MainController && MainController->BeginDrag(*this); }

void CellBase::OnDragMove(platform::Vec2 point) {
  if (MainController) MainController->DragTo(point);
}

void CellBase::OnDragEnd(platform::Vec2 point, bool cancelled) {
  if (MainController) MainController->EndDrag(point, cancelled);
}

void CellBase::Register(platform::Registry& registry) {
  registry.Add<CellBase>("CellBase")
      .Setting("image", &CellBase::image)
      .Setting("mark", &CellBase::mark)
      .Setting("MainController", &CellBase::MainController)
      .Setting("MapEditor", &CellBase::MapEditor)
      .Setting("PosX", &CellBase::PosX)
      .Setting("PosY", &CellBase::PosY)
      .Handler("OnCurrentChessClick", &CellBase::OnCurrentChessClick);
}

}  // namespace game
