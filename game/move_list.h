#pragma once
// The match's moves as players write them down under the board:
// "1. e4 e5 2. Nf3", the squares named as the side drawn white sees them.

#include <cstddef>
#include <string>
#include <vector>

#include "game/move_history.h"
#include "rules/board_state.h"

namespace game {

// The board as its squares are named: as it stands when side 2 is drawn
// white; turned end for end, sides swapped, when side 1 is, so that the
// side drawn white always plays up from rank 1.
Chess_Usercontrol::BoardState NamedBoard(const Chess_Usercontrol::BoardState& board, bool sideOneDrawnWhite);
Chess_Usercontrol::BoardPoint NamedSquare(Chess_Usercontrol::BoardPoint square, bool sideOneDrawnWhite);

// One move as the list writes it: its number, whether the side drawn
// white made it, and the move in short algebraic notation ("--" for a turn
// in which the computer could not move).
struct ListedMove {
  int number = 1;
  bool white = true;
  std::string notation;
};

// The moves in order; a list that black opens numbers its first move 1 and
// white's next one 2.
std::vector<ListedMove> ListedMoves(const std::vector<Ply>& plies, bool sideOneDrawnWhite);

// The move with its number: "2. Nf3", or "2... Nf6" for black's.
std::string Numbered(const ListedMove& move);

// The moves with their numbers, white's move first in each ("1... e5" when
// black's opens the list).
std::string MoveListText(const std::vector<Ply>& plies, bool sideOneDrawnWhite);

// The end of a move list in at most `length` characters: the whole list
// when it fits, else "… " and the moves from the earliest move number on
// that fit, or from the last one however long it is.
std::string LatestMoves(const std::string& list, std::size_t length);

}  // namespace game
