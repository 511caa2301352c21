#pragma once
// The positions the game's wrong-move check judges along a ladder: at every
// turn of the player on each puzzle's winning line, in both orientations
// (the player moving first, and after the computer's most stubborn opening
// defence), the board after each of the player's legal moves. What the
// benchmark and chess-cli time the check over.

#include <cstdint>
#include <string>
#include <vector>

#include "rules/board_state.h"

namespace chess_content {

struct PuzzleCheck {
  int level = 0;                        // the puzzle's line in the level file, from 0
  Chess_Usercontrol::BoardState after;  // side 2 to move
  int movesLeft = 0;                    // the player's moves for the mate, this one included
};

// The checks of every record that reads; records that do not are skipped.
std::vector<PuzzleCheck> LadderChecks(const std::vector<std::string>& records);

struct CheckTimes {
  std::size_t checks = 0;
  double medianSeconds = 0, slowestSeconds = 0;
  int slowestLevel = -1;
  // Over the checks that search (two moves or more left): a move that mates
  // or leaves one move is judged without one.
  std::size_t searched = 0;
  double searchedMedianSeconds = 0;
};

// Each check judged once, timed on its own.
CheckTimes TimeChecks(const std::vector<PuzzleCheck>& checks);

}  // namespace chess_content
