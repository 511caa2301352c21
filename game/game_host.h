#pragma once
// What the game screen needs of the application around it: the choices
// made on the menus, the level records and the progress, the popups, the
// click sound and the adverts. The application state fills it in, so the
// game screen can be tested alone.

#include <string>
#include <vector>

#include "game/map_data.h"
#include "game/popup_kind.h"
#include "rules/types.h"

namespace game {

enum class GameMode : int { OnePlayer = 0, TwoPlayer = 1, Puzzle = 2 };

// The sounds that tell a match's moves and its end apart; the end of a
// match is heard for side 1, as its popup speaks.
enum class MatchSound { Move, Capture, Check, Win, Lose, Draw };

class GameHost {
 public:
  virtual ~GameHost() = default;

  // --- the match to set up ---
  virtual GameMode ModeGamePlay() const = 0;
  virtual Chess_Usercontrol::GameDifficulty Difficult() const = 0;
  virtual int CurrentLevel() const = 0;
  virtual const std::vector<std::string>& LevelData() const = 0;
  // Whether the level index is one of the ladder's maps, and whether the
  // progress holds that level open.
  virtual bool InLadder(int levelIndex) const = 0;
  virtual bool LevelOpen(int levelIndex) const = 0;
  // The name of the preference key holding the piece-colour choice.
  virtual std::string ChessColorKey() const = 0;
  // The player is offered only moves that leave the own king safe.
  virtual bool LegalMovesOnly() const = 0;
  // Against the computer the undo button takes back the player's last move
  // and its answer.
  virtual bool Takebacks() const = 0;
  // Two players across a table: the far side's pieces, counters and clock
  // are turned to face it.
  virtual bool FaceToFace() const = 0;
  // A pawn moved by hand to its last row becomes a queen at once, without
  // the chooser (the shell says no in puzzles).
  virtual bool AutoQueen() const = 0;

  // --- grading and results ---
  virtual int Time3Star() const = 0;
  virtual int LevelPerMap() const = 0;
  // The progress record of the level in play; empty when none is chosen.
  virtual MapDataRef& CurrentMapData() = 0;
  virtual void SavePoint() = 0;
  // The puzzle in play was just solved, its grade in CurrentMapData: stored
  // at once (the next level opened, the highest level reached, the star
  // flag), whichever button the player presses next.
  virtual void RecordSolved() = 0;
  // The time of a match side 1 won, kept when it beats the mode's best
  // time; true when it beat the best time shown before (a new record).
  virtual bool SaveTopScore(int time) = 0;

  // --- around the board ---
  virtual void ShowPopup(PopUp popup) = 0;
  // A popup or panel over the game screen is shown.
  virtual bool PopupShown() const = 0;
  // The game screen left for the menu, as the Home buttons do.
  virtual void GoHome() = 0;
  virtual void OnPlayEffect() = 0;
  virtual void PlayMatchSound(MatchSound sound) = 0;
  virtual void ShowInterstitial() = 0;
};

}  // namespace game
