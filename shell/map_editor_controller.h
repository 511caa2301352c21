#pragma once
// The puzzle editor, an authoring screen (chess --editor): a board of
// squares and a palette of the twelve pieces and an eraser. A palette press
// chooses a piece, each square pressed then takes it (a pawn refused on the
// first and last rank) until another is chosen; the eraser, once chosen,
// empties every square pressed; the clear button empties the board. Saving writes the position as one puzzle level record
// to Resources/level.txt under the data folder, and the status line says so.
//
// A placed piece's side is the opposite of its palette colour, so that the
// record's side digit comes out as the level reader expects ("0", the
// computer's side, for a piece chosen from the white row); the squares draw
// each piece in its palette colour.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/board_editor.h"
#include "game/cell_base.h"
#include "platform/registry.h"
#include "platform/screen_object.h"
#include "rules/chess_base.h"

namespace shell {

class ChessEdit;

class MapEditorController : public game::BoardEditor {
 public:
  static constexpr const char* kLevelFile = "Resources/level.txt";

  std::vector<game::CellBase*> AllCell;
  platform::ScreenObject* Board = nullptr;
  ChessEdit* lassCell = nullptr;
  // The twelve pictures as the game screen's (black pawn ... king, then white).
  std::vector<platform::Picture> ListChess;
  std::vector<std::int32_t> AddPosY;
  platform::ScreenObject* Chosen = nullptr;  // marks the palette piece chosen
  // The line under the title: the hint, or what became of the last save.
  platform::TextElement* Status = nullptr;

  void OnFirstFrame() override;
  void OnFrame() override;

  void OnChessClick(ChessEdit& cell);
  void OnCellClick(game::CellBase& cell) override;
  void OnSaveMap();
  void OnResetMap();
  // Empties every square.
  void OnClearMap();
  // Leaves the editor for the game: the start-up screens, then the menu.
  // The back key does the same.
  void OnBackClick();

  // The record line the board holds: one "side-column-row-kind;" entry per
  // square with a piece, in the order of AllCell.
  std::string Record() const;

  const std::vector<platform::Picture>& PiecePictures() const override { return ListChess; }
  const std::vector<std::int32_t>& PieceOffsets() const override { return AddPosY; }
  bool SideOneDrawnWhite() const override { return true; }

  static void Register(platform::Registry& registry);

 private:
  void Choose(ChessEdit* piece);
  void Empty(game::CellBase& cell);
  // The board changed: the hint again in place of the last save's line.
  void Edited();

  // The pieces placed, one per square.
  std::map<const game::CellBase*, std::unique_ptr<Chess_Usercontrol::ChessBase>> placed_;
  std::string hint_;
};

// One palette piece.
class ChessEdit : public platform::Controller {
 public:
  bool IsWhite = false;
  int Type = 1;  // the kind as the record's type digit stores it
  bool Erases = false;  // the eraser: no piece, it empties squares
  MapEditorController* Editor = nullptr;

  void OnClick();
  // The palette button stops reacting to presses.
  void OnSelected();

  static void Register(platform::Registry& registry);
};

}  // namespace shell
