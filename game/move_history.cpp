/*
 * Rebuilds the board before each turn from the final position alone. ReplayTurns undoes the turns
 * back to the start, noting what stood on each target square, then plays them forward; Promotions
 * counts the pawns that changed kind in the result.
 */
#include "game/move_history.h"

namespace game {

using namespace Chess_Usercontrol;

namespace {

bool Moved(const PlayedTurn& turn) {
  return turn.moved && IsSquare(turn.from.X(), turn.from.Y()) && IsSquare(turn.to.X(), turn.to.Y());
}

}  // namespace

std::vector<Ply> ReplayTurns(const BoardState& now, const std::vector<PlayedTurn>& turns) {
  // What each move left on its square, found on the way back: the kind a
  // pawn became, which the history does not hold.
  std::vector<std::int32_t> arrived(turns.size(), 0);
  BoardState board = now;
  for (std::size_t i = turns.size(); i-- > 0;) {
    const PlayedTurn& turn = turns[i];
    if (!Moved(turn)) continue;
    // Must be read before the square gets its captured piece back, as nothing else records a
    // promoted kind.
    arrived[i] = board.at(turn.to);
    board.at(turn.from) = PieceCode(turn.movedType, SideOf(arrived[i]));
    board.at(turn.to) = turn.captured;
  }
  std::vector<Ply> plies;
  plies.reserve(turns.size());
  for (std::size_t i = 0; i < turns.size(); ++i) {
    const PlayedTurn& turn = turns[i];
    Ply& ply = plies.emplace_back();
    ply.moved = Moved(turn);
    ply.before = board;
    // The turn keeps its entry, so plies and turns share their indexes.
    if (!ply.moved) continue;
    ply.move = clsMove(turn.from, turn.to);
    const auto kind = static_cast<ChessPieceType>(TypeOf(arrived[i]));
    if (turn.movedType == ChessPieceType::Pawn && kind != ChessPieceType::Pawn) ply.move.PromoteTo = kind;
    board.at(turn.from) = BoardState::Empty;
    board.at(turn.to) = arrived[i];
  }
  return plies;
}

KindCounts Promotions(std::span<const Ply> plies, ChessSide side) {
  KindCounts into{};
  for (const Ply& ply : plies) {
    const auto kind = static_cast<std::size_t>(ply.move.PromoteTo);
    // Counts kinds 2 to 5, each one slot lower: kind 5 goes to slot 4.
    if (ply.moved && kind >= 2 && kind <= 5 && SideOf(ply.before.at(ply.move.CurPos)) == side) ++into[kind - 1];
  }
  return into;
}

}  // namespace game
