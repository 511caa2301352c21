#pragma once
// How a match ended: the rules' verdict on the position a move left, with
// the reason of a draw, and the words the game shows for it under the board
// and on the result's popup.

#include <string>
#include <vector>

#include "game/game_host.h"
#include "rules/board_state.h"
#include "rules/types.h"

namespace game {

enum class MatchEnd { None, KingTaken, Checkmate, Stalemate, Repetition, InsufficientMaterial, FiftyMoves };

struct Verdict {
  Chess_Usercontrol::GameStatus status = Chess_Usercontrol::GameStatus::NowPlaying;
  MatchEnd end = MatchEnd::None;
};

// The verdict once `justMoved` has moved; `history` holds the placement of
// every position of the match, the one on the board last, and `enPassant`
// is the match's en-passant target. Beside the rules' verdict, fifty moves
// of each side with no capture and no pawn moved draw a match that goes on.
Verdict JudgePosition(const Chess_Usercontrol::BoardState& board, const std::vector<std::string>& history,
                      Chess_Usercontrol::ChessSide justMoved, Chess_Usercontrol::BoardPoint enPassant = {});

// "Checkmate", "Stalemate", "Draw by repetition", "Draw: insufficient
// material", "Draw: fifty-move rule"; empty for a match that goes on or
// ended by a king taken.
std::string EndText(MatchEnd end);

// What the popup at the end of a match says: who won, from the player's
// side or, between two people, by colour, and how the match ended.
struct ResultWords {
  std::string title;
  std::string how;
};
ResultWords ResultText(GameMode mode, Chess_Usercontrol::GameStatus result, MatchEnd end, bool sideOneDrawnWhite);

}  // namespace game
