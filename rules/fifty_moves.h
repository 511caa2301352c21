#pragma once
// The fifty-move rule: a match is drawn once each side has made fifty moves
// in a row with no capture and no pawn moved. Read from the placement
// history alone (one placement text a ply, oldest first): a capture leaves
// fewer pieces on the board, a pawn's move (a promotion too) changes the
// squares the pawns stand on.

#include <string>
#include <vector>

namespace Chess_Usercontrol {

inline constexpr int kFiftyMovePlies = 100;

int PliesSinceCaptureOrPawnMove(const std::vector<std::string>& history);

inline bool FiftyMoveRuleDraws(const std::vector<std::string>& history) {
  return PliesSinceCaptureOrPawnMove(history) >= kFiftyMovePlies;
}

}  // namespace Chess_Usercontrol
