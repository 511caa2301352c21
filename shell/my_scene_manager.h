#pragma once
// The application state: one per run. It holds the puzzle level records,
// the progress table of every map, the choices made on the menus and the
// names of the preference keys. It survives the loading of another screen
// set; every screen reaches it through `instance`.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/map_data.h"
#include "game/play_game_controller.h"
#include "platform/controller.h"
#include "platform/files.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/sequence.h"
#include "shell/progress_text.h"

namespace shell {

class MenuController;
class AiModeController;
class PopupController;
class SettingController;
class MapController;
class GameScreenHost;

class MySceneManager : public platform::Controller {
 public:
  std::string SOUND_MODE = "SOUND_MODE";
  std::string CHESS_COLOR = "CHESS_COLOR";
  static constexpr const char* USER_DATA = "USER_DATA";
  std::string BEST_SCORE = "BEST_SCORE";
  static constexpr const char* kLevelMax = "LevelMax";
  // The on/off switches of the settings panel, each kept under its key, 1
  // for on and 0 for off; any other value reads as the first start's state.
  struct Switch {
    const char* key;
    bool firstStart;
  };
  // The player is offered only moves that leave the own king safe.
  static constexpr Switch kLegalMovesOnly{"LEGAL_MOVES_ONLY", false};
  // Matches get the undo button: against the computer it takes back the
  // player's last move and its answer, between two people the last move.
  static constexpr Switch kTakebacks{"TAKEBACKS", true};
  // Two players across a table: the far side's pieces, counters and clock
  // are turned to face it.
  static constexpr Switch kFaceToFace{"FACE_TO_FACE", false};
  // A pawn moved by hand to its last row becomes a queen without the chooser.
  static constexpr Switch kAutoQueen{"AUTO_QUEEN", false};
  static constexpr int kNoBestScore = 10000;

  static MySceneManager* instance;

  // The screens of the main set now shown: the main set may be entered
  // again, and this state then drives the new set's screens.
  platform::Ref<shell::MenuController> MenuController;
  platform::Ref<shell::AiModeController> AiModeController;
  platform::Ref<game::PlayGameController> PlayGameController;
  platform::Ref<shell::PopupController> PopupController;
  platform::Ref<shell::SettingController> SettingController;
  platform::Ref<shell::MapController> MapController;
  int Time3Star = 180;
  std::string FBURL;
  Chess_Usercontrol::GameDifficulty Difficult = Chess_Usercontrol::GameDifficulty::Easy;
  game::GameMode ModeGamePlay = game::GameMode::OnePlayer;
  int CurrentLevel = 0;
  std::vector<std::string> LevelData;
  int MapNumber = 15;
  int LevelPerMap = 20;
  ProgressTable AllMapData;
  int CurrentMap = 0;
  game::MapDataRef CurrentMapData;
  // The kinds of storage fault the player has been told of this run.
  std::set<platform::WriteFault> StorageFaultsTold;

  MySceneManager();
  ~MySceneManager() override;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

  void InitLevel();
  void CreateNewDataUser();
  void LoadUserData();
  void SaveData();
  void SavePoint();
  // The puzzle at CurrentLevel solved, its grade in CurrentMapData: the
  // grade goes into the table and is stored with the next level opened,
  // "LevelMax" and the grade's star flag. CurrentLevel stays (SavePoint
  // moves on when the player goes to the next puzzle).
  void RecordSolved();
  // Best times are kept for each difficulty against the computer and for
  // two players, under BestTimeKey; "BEST_SCORE", which every match shared
  // before, is still read where a mode has none of its own yet. True when
  // the time beat the best time the mode showed before (a new record).
  bool SaveTopScore(int time);
  int GetBestScore() const;
  std::string BestTimeKey(game::GameMode mode, Chess_Usercontrol::GameDifficulty difficulty) const;
  int GetSound() const;
  void OnOffSound();
  int GetChessColor() const;
  void ChangeChessColor();
  bool SwitchOn(const Switch& which) const;
  void FlipSwitch(const Switch& which);
  void ButtonSettingClick();

  // The stars of every level in the progress table.
  int StarTotal() const;
  // The progress record of a level index, from the table; empty if none.
  game::MapDataRef RecordOf(int levelIndex) const;
  // Makes the record of the level at CurrentLevel the current one.
  void SelectCurrentLevelRecord();

  static void Register(platform::Registry& registry);

 private:
  platform::Sequence LoadBook();
  // The star flag of every level the stored progress grades.
  void FlagStoredStars();
  void SetStarFlag(int levelIndex, int stars);
  // The menu in front, every other screen hidden.
  void ShowMainScreens();

  std::unique_ptr<GameScreenHost> host_;
  bool passive_ = false;  // a later entry's copy: `instance` drives its screens
};

}  // namespace shell
