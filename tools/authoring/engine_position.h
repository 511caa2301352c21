#pragma once
// Between the game's boards and the analysing engine's standard notation.

#include <string>
#include <string_view>

#include "engine/mate_search.h"
#include "rules/board_state.h"
#include "rules/types.h"

namespace authoring {

// Standard FEN of the board with `toMove` to move, no castling, no en
// passant: the game never plays either.
std::string EngineFen(const Chess_Usercontrol::BoardState& board, Chess_Usercontrol::ChessSide toMove);

// The legal move of `side` that an engine's move text names; false when
// there is none. A side-2 promotion is always to a queen, as in the game.
bool FindEngineMove(const Chess_Usercontrol::BoardState& board, Chess_Usercontrol::ChessSide side,
                    std::string_view text, Chess_Usercontrol::MateMove& move);

// The standard starting position, framed.
Chess_Usercontrol::BoardState StartBoard();
// The standard start with the files reversed (kings on the d-file): the
// one-player start when the player takes the white pieces and moves first.
Chess_Usercontrol::BoardState MirroredStartBoard();

}  // namespace authoring
