#include "game/kept_match_check.h"

#include <stdexcept>

#include "rules/fen.h"

namespace game {

using namespace Chess_Usercontrol;

namespace {

// The placement as the game writes it, read back and written again.
bool IsPlacement(const std::string& text) {
  BoardState board;
  try {
    clsFEN::SetPiecePlacement(board, text);
  } catch (const std::out_of_range&) {  // a placement of too few ranks
    return false;
  }
  return clsFEN::GetPiecePlacementString(board) == text;
}

}  // namespace

BoardState BoardOf(const SavedMatch& match) {
  BoardState board;
  board.WriteFrame();
  for (const SavedPiece& p : match.pieces)
    if (p.onBoard) board.at(ScreenToBoard(p.piece.Position.X(), p.piece.Position.Y())) = p.piece.Code();
  return board;
}

std::string KeptMatchProblem(const SavedMatch& match) {
  int kings[3] = {};
  for (const SavedPiece& p : match.pieces) {
    if (!p.onBoard) continue;
    const bool sideOne = p.piece.IsWhite == Black;
    if (p.piece.Type == ChessPieceType::King) ++kings[sideOne ? Black : White];
    // Side 1 promotes on row 0, side 2 on row 7; a promotion is kept once chosen.
    if (p.piece.Type == ChessPieceType::Pawn && p.piece.Position.Y() == (sideOne ? 0 : 7))
      return "a pawn on the row it promotes on";
  }
  if (kings[Black] != 1 || kings[White] != 1) return "not one king a side on the board";
  for (const std::string& position : match.positions)
    if (!IsPlacement(position)) return "a position \"" + position + "\" that is no placement";
  if (match.positions.empty() || match.positions.back() != clsFEN::GetPiecePlacementString(BoardOf(match)))
    return "the last position is not the board's";
  return {};
}

}  // namespace game
