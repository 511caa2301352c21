#pragma once
// One square of a board on screen. It shows the piece record it holds (or
// nothing), or a target mark for the selected piece: a dot on an empty
// square, a ring around a piece the move would take, which stays in full
// view. The square keeps the piece it covers so that it comes back when
// the mark is taken away. It decides nothing about the rules; a tap goes
// to the match (or to the editor owning the board).

#include <cstdint>
#include <vector>

#include "platform/controller.h"
#include "platform/registry.h"
#include "platform/screen_object.h"
#include "rules/chess_base.h"

namespace game {

class PlayGameController;
class BoardEditor;

class CellBase : public platform::Controller {
 public:
  enum class CellType : std::int32_t { None = 0, Selecting = 1, Temp = 2 };

  platform::ScreenObject* image = nullptr;  // the piece picture
  platform::ScreenObject* mark = nullptr;   // the target mark, shown with its dot or ring
  Chess_Usercontrol::ChessBase* CurrentType = nullptr;
  Chess_Usercontrol::ChessPieceType Type = Chess_Usercontrol::ChessPieceType::Pawn;
  PlayGameController* MainController = nullptr;
  BoardEditor* MapEditor = nullptr;
  std::int32_t PosX = 0;
  std::int32_t PosY = 0;
  platform::Rect rect;
  Chess_Usercontrol::ChessBase* PreChess = nullptr;
  CellType CellStatus = CellType::None;
  bool firstTime = true;

  void OnCreate() override;
  // A piece can be dragged as well as tapped.
  bool OnDragBegin(platform::Vec2 point) override;
  void OnDragMove(platform::Vec2 point) override;
  void OnDragEnd(platform::Vec2 point, bool cancelled) override;

  void SetView(Chess_Usercontrol::ChessBase& piece);
  // Draws `look` (nothing for nullptr) without making it the square's
  // piece, as a position looked back on; Redraw shows the square's own
  // piece again.
  void ShowOnly(const Chess_Usercontrol::ChessBase* look);
  void Redraw() { ShowOnly(CurrentType); }
  // Whether a piece is drawn on the square, its own or one looked back on.
  bool ShowsPiece() const { return showsPiece_; }
  std::int32_t GetChess(const Chess_Usercontrol::ChessBase& piece) const;
  void ClearView();
  void ClearPreCell();
  void TempView(Chess_Usercontrol::ChessBase& piece);
  void OnCurrentChessClick();

  // The board square this screen square stands for.
  Chess_Usercontrol::BoardPoint BoardSquare() const { return Chess_Usercontrol::ScreenToBoard(PosX, PosY); }

  static void Register(platform::Registry& registry);

 private:
  // The pictures and offsets of whoever owns the board.
  const std::vector<platform::Picture>& Pictures() const;
  const std::vector<std::int32_t>& Offsets() const;
  bool MineWhite() const;
  void ShowMark(bool ring);

  bool showsPiece_ = false;
};

}  // namespace game
