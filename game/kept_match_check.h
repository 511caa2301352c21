#pragma once
// Whether a kept match that reads could have been kept by this game: a file
// edited by hand or damaged may hold any pieces, so the board is held to
// what play can leave on it before the match goes on.

#include <string>

#include "game/saved_match.h"

namespace game {

// Why the pieces on the board cannot stand so in a match in play (not one
// king a side, a pawn on the row it promotes on); empty when they can.
std::string KeptBoardProblem(const SavedMatch& match);

}  // namespace game
