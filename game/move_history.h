#pragma once
// The match's moves read back from the history the game keeps for undo
// (the squares of each move, the piece it took, the kind that moved): each
// move with the position it was made in, so that the move list can write
// it and the counters can tell a promoted pawn from a taken one.

#include <cstdint>
#include <span>
#include <vector>

#include "game/piece_counts.h"
#include "rules/board_state.h"
#include "rules/cls_move.h"
#include "rules/types.h"

namespace game {

// One turn of the history, in board squares.
struct PlayedTurn {
  bool moved = false;  // false: a turn in which the computer could not move
  Chess_Usercontrol::BoardPoint from, to;
  std::int32_t captured = 0;  // the code of the piece taken on `to`, 0 for none
  Chess_Usercontrol::ChessPieceType movedType = Chess_Usercontrol::ChessPieceType::Pawn;
};

// A turn with the position before it; a pawn's move that made it another
// piece names that piece in the move's PromoteTo.
struct Ply {
  bool moved = false;
  Chess_Usercontrol::BoardState before;
  Chess_Usercontrol::clsMove move;
};

// The turns that led to `now`, oldest first: the history is walked back to
// the position the match started from, then forward again. A turn naming a
// square off the board counts as one without a move.
std::vector<Ply> ReplayTurns(const Chess_Usercontrol::BoardState& now, const std::vector<PlayedTurn>& turns);

// How many of `side`'s pawns became each kind in these plies.
KindCounts Promotions(std::span<const Ply> plies, Chess_Usercontrol::ChessSide side);

}  // namespace game
