#pragma once
// What makes a board a puzzle of the ladder: a real position that side 1
// (the player) wins by force whichever side moves first.

#include <cstdint>
#include <string>

#include "engine/mate_search.h"
#include "rules/board_state.h"

namespace chess_content {

// Why the board is not a position of a real game (one king each, at most
// sixteen pieces and eight pawns a side, no pawn on the first or last rank,
// neither king attacked); empty when it is one.
std::string PositionProblem(const Chess_Usercontrol::BoardState& board);

struct PuzzleVerdict {
  std::string problem;    // empty for a good puzzle
  int playerFirst = 0;    // side 1 to move: fewest moves to mate
  int computerFirst = 0;  // side 2 to move: fewest moves to mate against every defence
  int moves = 0;          // the puzzle's N, the larger of the two
};

// Refuses a board the search cannot decide within `budget` positions.
PuzzleVerdict JudgePuzzle(Chess_Usercontrol::MateSearch& search, const Chess_Usercontrol::BoardState& board,
                          int maxMoves = Chess_Usercontrol::MaxPuzzleMoves,
                          std::uint64_t budget = Chess_Usercontrol::ProofBudget);

// The same text for a position and its mirror image (files reversed), so
// that a ladder can hold each position once.
std::string CanonicalPlacement(const Chess_Usercontrol::BoardState& board);

// Piece letters of both sides, side 1 (lower case) first: "kqrp/KRB".
std::string PieceList(const Chess_Usercontrol::BoardState& board);

}  // namespace chess_content
