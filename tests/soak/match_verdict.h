#pragma once
// How a match must end after a move, worked out the plain way from the
// board the player sees: every piece's legal targets by the reference
// filter, the positions of the match counted, the material read off the
// board. The auto-played matches hold the game to it.

#include <array>
#include <set>
#include <vector>

#include "shown_board.h"

namespace soak {

enum class MatchEnd { None, Checkmate, Stalemate, Repetition, Material, FiftyMoves };

using Position = std::array<char, kSquares>;

// The end once `mover` ('b' side 1, 'w' side 2) has moved to `board`;
// `positions` holds every position of the match, `board` last. A match
// that goes on after 100 plies in a row without a capture or a pawn moved
// is drawn by the fifty-move rule.
MatchEnd JudgeMove(const Position& board, const std::vector<Position>& positions, char mover);

// The squares the piece on `square` may reach without leaving its own
// king attacked.
std::set<int> LegalTargets(const Position& pieces, int square);

}  // namespace soak
