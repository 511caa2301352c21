#pragma once
// Move-path enumeration over the legal moves, the standard check of a move
// generator against known counts.

#include <cstdint>
#include <string>
#include <vector>

#include "rules/board_state.h"
#include "rules/types.h"

namespace Chess_Usercontrol {

struct PerftLine {
  std::string move;  // coordinate text
  std::uint64_t nodes;
};

// Leaves of the tree of legal moves `depth` plies deep from `board` with
// `side` to move. A pawn move to the last rank is played once for each of
// its four copies, as queen, rook, bishop and knight. `enPassant` is offered
// to the pawns at every ply.
std::uint64_t Perft(const BoardState& board, ChessSide side, int depth, BoardPoint enPassant = {});

// The same, one count per root move, in move order.
std::vector<PerftLine> Divide(const BoardState& board, ChessSide side, int depth);

}  // namespace Chess_Usercontrol
