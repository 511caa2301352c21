#pragma once
// How a sound puzzle plays, each way round: the material balance, how many
// moves are right at each of the player's turns, a difficulty score and the
// themes of its winning line; and how much two puzzles look alike.
// Everything here follows from the board alone (the search runs on a fresh
// table of a fixed size), so the generator that chooses puzzles and the
// checker that reports on a ladder agree on every number.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/mate_search.h"
#include "rules/board_state.h"
#include "tools/content/puzzle_rules.h"

namespace chess_content {

// How the puzzle plays with one side to move first. With the white pieces
// the player (side 1) moves first; with the black the computer (side 2)
// opens with its most stubborn defence (the one the book stores) and the
// player goes on from the board it leaves.
struct OrientationMeasures {
  // The puzzle's N this way: the fewest moves the player needs to mate.
  int moves = 0;
  // Side 1's material minus side 2's on the board the player first moves
  // on: pawn 1, knight and bishop 3, rook 5, queen 9.
  int materialLead = 0;
  bool side2HasQueenOrRook = false;
  // Along the winning line (side 1's first right move each turn, side 2's
  // most stubborn defences between them), the right moves at each of the
  // player's turns: those that still mate within the moves left.
  std::vector<int> rightMoves;
  // The first key move is neither a check nor a capture.
  bool quietKey = false;
  // Rises with N first (10 points a move), then with a quiet key move (4
  // more) and the puzzle's work (up to 6 more).
  double difficulty = 0;
  // What the winning line shows: any of "quiet", "queen-sacrifice" (side
  // 1's queen left where side 2 may take it with a piece other than its
  // queen, its king only when the queen is unguarded), "promotion",
  // "smothered", "back-rank", "king-hunt", joined by ","; "direct" when none.
  std::string themes;

  // The right moves at the first turn: the key moves.
  int Keys() const { return rightMoves.empty() ? 0 : rightMoves.front(); }
  // One right move at each of the player's turns.
  bool Sharp() const {
    return !rightMoves.empty() && std::all_of(rightMoves.begin(), rightMoves.end(), [](int n) { return n == 1; });
  }
};

struct PuzzleMeasures {
  PuzzleVerdict verdict;  // the checker's judgement; the rest is set only for a sound puzzle
  // Side 2's most stubborn first defence when it opens.
  Chess_Usercontrol::MateMove defence;
  // Positions the search visits to decide the puzzle both ways: the work of
  // finding the mate.
  std::uint64_t work = 0;
  OrientationMeasures playerFirst, computerFirst;
  // The mean of both ways' difficulty: the ladder is laid out by it.
  double difficulty = 0;
};

// The right moves at each of the player's turns, "1-2-1".
std::string RightMoves(const OrientationMeasures& o);

// Judges the board as the checker does, within its budget, and measures it.
PuzzleMeasures MeasurePuzzle(const Chess_Usercontrol::BoardState& board);

// Whether a move of `side` captures or gives check.
bool IsCheckOrCapture(const Chess_Usercontrol::BoardState& board, Chess_Usercontrol::ChessSide side,
                      const Chess_Usercontrol::MateMove& move);

// The share of the occupied squares of the emptier board that hold the same
// piece on the other; the larger of the two for a board and its mirror
// image (files reversed), so a mirrored copy counts as alike.
double Overlap(const Chess_Usercontrol::BoardState& a, const Chess_Usercontrol::BoardState& b);

// The colours swapped and the board turned so that each side's pawns still
// move the way the rules move them: a position of a real game stays one,
// with the roles of side 1 and side 2 exchanged.
Chess_Usercontrol::BoardState SwapSides(const Chess_Usercontrol::BoardState& board);

// Each value's rank among them, from 0; tied values share the mean of
// their ranks.
std::vector<double> Ranks(const std::vector<double>& values);

// Spearman's rank correlation of the values with their order (1 when they
// rise all along); tied values share their average rank.
double RankCorrelationWithOrder(const std::vector<double>& values);

}  // namespace chess_content
