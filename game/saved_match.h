#pragma once
// A match in play as text, so that it survives the game being closed or
// killed: everything needed to go on exactly where it stood, the state of
// the random source included, so the computer's next move is the one it
// would have made.

#include <string>
#include <string_view>
#include <vector>

#include "game/game_host.h"
#include "rules/chess_base.h"
#include "rules/types.h"

namespace game {

struct SavedPiece {
  Chess_Usercontrol::ChessBase piece;
  bool onBoard = true;  // captured records stay in the match, off the board
};

// One turn of the undo history; `captured` is an index into the pieces, or -1.
struct SavedTurn {
  bool moved = false;
  Chess_Usercontrol::BoardPoint from, to;  // column and row of the squares
  int captured = -1;
  Chess_Usercontrol::ChessPieceType movedType = Chess_Usercontrol::ChessPieceType::Pawn;
};

struct SavedMatch {
  GameMode mode = GameMode::OnePlayer;
  Chess_Usercontrol::GameDifficulty difficulty = Chess_Usercontrol::GameDifficulty::Easy;
  bool mineWhite = false;
  int level = 0;
  Chess_Usercontrol::ChessSide toMove = Chess_Usercontrol::Black;
  int time = 0;
  int takebacks = 0;   // against the computer: a match with one keeps no best time
  // A puzzle's help so far, which caps its grade: the hint shown, and the
  // turn of a move that threw the mate away (-1: none).
  bool hinted = false;
  int wrongTurn = -1;
  std::string random;  // the random source's state
  std::vector<SavedPiece> pieces;
  std::vector<SavedTurn> turns;
  std::vector<std::string> positions;  // the placement history, oldest first
};

std::string WriteSavedMatch(const SavedMatch& match);

// False with a line saying what is wrong for anything but a whole match
// in the form WriteSavedMatch gives: no field may be missing (but
// "takebacks", "hinted" and "wrong", which matches kept before they existed
// lack: none then), out of its range or doubled, and the pieces must fit
// the board.
bool ReadSavedMatch(std::string_view text, SavedMatch& match, std::string& error);

}  // namespace game
