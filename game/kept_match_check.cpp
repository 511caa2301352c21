#include "game/kept_match_check.h"

namespace game {

using namespace Chess_Usercontrol;

std::string KeptBoardProblem(const SavedMatch& match) {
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
  return {};
}

}  // namespace game
