#pragma once
// Whether a kept match that reads could have been kept by this game: a file
// edited by hand or damaged may hold any pieces and any history, so both
// are held to what play leaves before the match goes on.

#include <string>

#include "game/saved_match.h"
#include "rules/board_state.h"

namespace game {

// Why the match cannot stand so in play (not one king a side on the board,
// a pawn on the row it promotes on, a position of the history that is not
// a placement as the game writes it, a last position that is not the
// board's); empty when it can.
std::string KeptMatchProblem(const SavedMatch& match);

// The rules' board of the pieces standing on the board, its frame written.
Chess_Usercontrol::BoardState BoardOf(const SavedMatch& match);

}  // namespace game
