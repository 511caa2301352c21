#include "shell/map_editor_controller.h"

#include "platform/runtime.h"

namespace shell {

using Chess_Usercontrol::ChessBase;
using Chess_Usercontrol::ChessPieceType;

void MapEditorController::OnFirstFrame() {
  AllCell = Board ? Board->GetAllBelow<game::CellBase>() : std::vector<game::CellBase*>{};
  if (Chosen) Chosen->Hide();
}

void MapEditorController::OnChessClick(ChessEdit& cell) {
  lassCell = &cell;
  if (Chosen) {
    Rt().MoveCentreTo(*Chosen, Rt().CentreOf(cell.Object()));
    Chosen->Show();
  }
}

void MapEditorController::OnCellClick(game::CellBase& cell) {
  if (!lassCell) return;
  // Kinds outside the record's 0 ... 5 are a fault of the palette's description.
  if (lassCell->Type < 0 || lassCell->Type > 5) {
    Rt().Log().Line("editor: palette piece " + lassCell->Object().Path() + " has no kind " +
                    std::to_string(lassCell->Type));
    return;
  }
  auto piece = std::make_unique<ChessBase>();
  piece->IsWhite = lassCell->IsWhite ? Chess_Usercontrol::Black : Chess_Usercontrol::White;
  piece->Position = Chess_Usercontrol::BoardPoint(cell.PosX, cell.PosY);
  // The record's kind digit is the piece type - 1.
  piece->Type = static_cast<ChessPieceType>(lassCell->Type + 1);
  cell.SetView(*piece);
  placed_[&cell] = std::move(piece);
  lassCell = nullptr;
  if (Chosen) Chosen->Hide();
}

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
  if (Rt().Data().Write(kLevelFile, Record() + "\n", error))
    Rt().Log().Line(std::string("editor: position saved to ") + kLevelFile);
  else
    Rt().Log().Line("editor: " + error);
}

void MapEditorController::OnResetMap() {}

void MapEditorController::Register(platform::Registry& registry) {
  registry.Add<MapEditorController>("MapEditorController")
      .Setting("Board", &MapEditorController::Board)
      .Setting("ListChess", &MapEditorController::ListChess)
      .Setting("AddPosY", &MapEditorController::AddPosY)
      .Setting("Chosen", &MapEditorController::Chosen)
      .Handler("OnSaveMap", &MapEditorController::OnSaveMap)
      .Handler("OnResetMap", &MapEditorController::OnResetMap);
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
      .Setting("Editor", &ChessEdit::Editor)
      .Handler("OnClick", &ChessEdit::OnClick)
      .Handler("OnSelected", &ChessEdit::OnSelected);
}

}  // namespace shell
