#pragma once
// How a sound puzzle plays: the material balance, how many first moves
// work, a difficulty score and the themes of its winning line, and how much
// two puzzles look alike. Everything here follows from the board alone (the
// search runs on a fresh table of a fixed size), so the generator that
// chooses puzzles and the checker that reports on a ladder agree on every
// number.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/mate_search.h"
#include "rules/board_state.h"
#include "tools/content/puzzle_rules.h"

namespace chess_content {

struct PuzzleMeasures {
  PuzzleVerdict verdict;  // the checker's judgement; the rest is set only for a sound puzzle
  // Side 1's material minus side 2's: pawn 1, knight and bishop 3, rook 5, queen 9.
  int materialLead = 0;
  bool side2HasQueenOrRook = false;
  // Side 1 to move: the first moves that mate within N.
  int keys = 0;
  // Side 2 to move: its most stubborn defence (the one the book stores),
  // then side 1's moves that mate within N.
  Chess_Usercontrol::MateMove defence;
  int replies = 0;
  // The first key move is neither a check nor a capture.
  bool quietKey = false;
  // Positions the search visits to decide the puzzle both ways: the work of
  // finding the mate.
  std::uint64_t work = 0;
  // Rises with N first (10 points a move), then with a quiet key move (up to
  // 4 more) and the work (up to 6 more).
  double difficulty = 0;
  // What the winning line (side 1 first, side 2's most stubborn defences)
  // shows: any of "quiet", "queen-sacrifice" (side 1's queen left where side
  // 2 may take it with a piece other than its queen, its king included),
  // "promotion", "smothered",
  // "back-rank", "king-hunt", joined by ","; "direct" when none.
  std::string themes;
};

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

// Spearman's rank correlation of the values with their order (1 when they
// rise all along); tied values share their average rank.
double RankCorrelationWithOrder(const std::vector<double>& values);

}  // namespace chess_content
