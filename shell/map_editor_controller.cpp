/*
 * Two kinds of press build a puzzle position here. A palette press arrives through
 * ChessEdit::OnClick and is remembered in lassCell, and a square press makes OnCellClick place or
 * remove a piece. The pieces are owned by placed_, keyed by square, while Record reads them back
 * through the squares to make the text that OnSaveMap writes. OnFirstFrame has to run first, since
 * it gathers the squares and keeps the hint that later edits put back.
 */
#include "shell/map_editor_controller.h"

#include "platform/runtime.h"

namespace shell {

using Chess_Usercontrol::ChessBase;
using Chess_Usercontrol::ChessPieceType;

void MapEditorController::OnFirstFrame() {
  // With no Board the list is empty, so Record returns an empty text and OnClearMap has no squares
  // to empty.
  AllCell = Board ? Board->GetAllBelow<game::CellBase>() : std::vector<game::CellBase*>{};
  if (Chosen) Chosen->Hide();
  if (Status) hint_ = Status->text;
}

void MapEditorController::Choose(ChessEdit* piece) {
  lassCell = piece;
  if (!Chosen) return;
  if (piece) Rt().MoveCentreTo(*Chosen, Rt().CentreOf(piece->Object()));
  Chosen->shown = piece != nullptr;
}

void MapEditorController::OnChessClick(ChessEdit& cell) { Choose(&cell); }

// The cell is cleared before its entry is erased, because erasing destroys the piece. A square
// without an entry is fine, as the erase then does nothing.
void MapEditorController::Empty(game::CellBase& cell) {
  cell.ClearPreCell();
  cell.ClearView();
  placed_.erase(&cell);
}

void MapEditorController::Edited() {
  if (Status) Status->text = hint_;
}

void MapEditorController::OnCellClick(game::CellBase& cell) {
  if (!lassCell) return;
  if (lassCell->Erases) {
    // Like a piece, the eraser stays chosen: squares are emptied one after another.
    if (cell.CurrentType) Edited();
    // This has to follow the test above, which needs the square's piece still in place.
    Empty(cell);
    return;
  }
  // Kinds outside the record's 0 ... 5 are a fault of the palette's description.
  if (lassCell->Type < 0 || lassCell->Type > 5) {
    Rt().Log().Line("editor: palette piece " + lassCell->Object().Path() + " has no kind " +
                    std::to_string(lassCell->Type));
    return;
  }
  // The palette counts kinds from 0 and the enum from 1, so Type 5 becomes 6 here and Record
  // writes 5 again.
  const auto type = static_cast<ChessPieceType>(lassCell->Type + 1);
  // Pawns never stand on an end row: they promote there, and start further in.
  if (type == ChessPieceType::Pawn && (cell.PosY == 0 || cell.PosY == 7)) {
    if (Status) Status->text = "No pawn on the first or last rank";
    return;
  }
  auto piece = std::make_unique<ChessBase>();
  piece->IsWhite = lassCell->IsWhite ? Chess_Usercontrol::Black : Chess_Usercontrol::White;
  piece->Position = Chess_Usercontrol::BoardPoint(cell.PosX, cell.PosY);
  // The record's kind digit is the piece type - 1.
  piece->Type = type;
  cell.SetView(*piece);
  // The assignment destroys the piece that stood here before, so it comes after SetView, while the
  // old one is still alive.
  placed_[&cell] = std::move(piece);
  Edited();
}

// A piece stored as Black at PosX 4, PosY 0 with piece type 6 gives "0-4-0-5;". Empty squares add
// nothing.
std::string MapEditorController::Record() const {
  std::string text;
  for (const game::CellBase* cell : AllCell) {
    const ChessBase* piece = cell->CurrentType;
    if (!piece) continue;
    text += piece->IsWhite == Chess_Usercontrol::Black ? "0-" : "1-";
    text += std::to_string(cell->PosX) + "-" + std::to_string(cell->PosY) + "-" +
            std::to_string(static_cast<int>(piece->Type) - 1) + ";";
  }
  return text;
}

void MapEditorController::OnSaveMap() {
  std::string error;
  const bool saved = Rt().Data().Write(kLevelFile, Record() + "\n", error);
  Rt().Log().Line(saved ? std::string("editor: position saved to ") + kLevelFile : "editor: " + error);
  // The reason, with the folder's whole path, goes to the log only.
  if (Status) Status->text = std::string(saved ? "Saved to " : "Not saved to ") + kLevelFile;
}

void MapEditorController::OnResetMap() {}

void MapEditorController::OnClearMap() {
  for (game::CellBase* cell : AllCell) Empty(*cell);
  // Dropping the choice makes square presses do nothing until a palette entry is pressed again.
  Choose(nullptr);
  Edited();
}

void MapEditorController::OnFrame() {
  if (KeyDown(platform::Key::Escape)) OnBackClick();
}

void MapEditorController::OnBackClick() { Rt().LoadScreenSet(0); }

void MapEditorController::Register(platform::Registry& registry) {
  registry.Add<MapEditorController>("MapEditorController")
      .Setting("Board", &MapEditorController::Board)
      .Setting("ListChess", &MapEditorController::ListChess)
      .Setting("AddPosY", &MapEditorController::AddPosY)
      .Setting("Chosen", &MapEditorController::Chosen)
      .Setting("Status", &MapEditorController::Status)
      .Handler("OnSaveMap", &MapEditorController::OnSaveMap)
      .Handler("OnResetMap", &MapEditorController::OnResetMap)
      .Handler("OnClearMap", &MapEditorController::OnClearMap)
      .Handler("OnBackClick", &MapEditorController::OnBackClick);
}

void ChessEdit::OnClick() {
  if (Editor) Editor->OnChessClick(*this);
}

void ChessEdit::OnSelected() {
  if (Object().button) Object().button->interactable = false;
}

void ChessEdit::Register(platform::Registry& registry) {
  registry.Add<ChessEdit>("ChessEdit")
      .Setting("IsWhite", &ChessEdit::IsWhite)
      .Setting("Type", &ChessEdit::Type)
      .Setting("Erases", &ChessEdit::Erases)
      .Setting("Editor", &ChessEdit::Editor)
      .Handler("OnClick", &ChessEdit::OnClick)
      .Handler("OnSelected", &ChessEdit::OnSelected);
}

}  // namespace shell
