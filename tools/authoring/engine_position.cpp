/*
 * Converts between the game's boards and UCI-style text: a board goes out as FEN for the engine,
 * and the engine's reply comes back as one of the game's own legal moves.
 */
#include "tools/authoring/engine_position.h"

#include "rules/fen.h"

namespace authoring {

using namespace Chess_Usercontrol;
using Chess_Usercontrol::MateMove;

std::string EngineFen(const BoardState& board, ChessSide toMove) {
  std::string placement = clsFEN::GetPiecePlacementString(board);
  placement.pop_back();  // the game's final "/"
  return placement + (toMove == White ? " w" : " b") + " - - 0 1";
}

bool FindEngineMove(const BoardState& board, ChessSide side, std::string_view text, MateMove& move) {
  // Guards the four fixed indexes below; empty or short text names no move.
  if (text.size() < 4) return false;
  // "e2e4" gives 5,2 to 5,4; squares off the board need no check, as they match no legal move.
  const int fx = text[0] - 'a' + 1, fy = text[1] - '0', tx = text[2] - 'a' + 1, ty = text[3] - '0';
  ChessPieceType promote = ChessPieceType::Null;
  if (text.size() > 4) {
    switch (text[4]) {
      case 'q': promote = ChessPieceType::Queen; break;
      case 'r': promote = ChessPieceType::Rook; break;
      case 'b': promote = ChessPieceType::Bishop; break;
      case 'n': promote = ChessPieceType::Knight; break;
      default: return false;
    }
    // For White, "a7a8n" therefore finds the queen promotion.
    if (side == White) promote = ChessPieceType::Queen;
  }
  for (const MateMove& m : Chess_Usercontrol::LegalMoves(board, side)) {
    if (m.fromX == fx && m.fromY == fy && m.toX == tx && m.toY == ty && m.promoteTo == promote) {
      // Written only on a match, so on false the caller's move is unchanged.
      move = m;
      return true;
    }
  }
  return false;
}

BoardState StartBoard() {
  BoardState board;
  // Placement holds no side to move; callers keep that separately.
  clsFEN::SetPiecePlacement(board, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
  return board;
}

BoardState MirroredStartBoard() {
  BoardState board;
  clsFEN::SetPiecePlacement(board, "rnbkqbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKQBNR");
  return board;
}

}  // namespace authoring
