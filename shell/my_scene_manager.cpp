/*
 * The state of the whole run is kept here: mode, difficulty, current level and map, the progress
 * table and the stored switches. The first object created becomes the shared instance and survives
 * screen set loads; one created while it lives hands over its screen controllers and turns
 * passive. OnCreate prepares preferences and progress, then OnFirstFrame shows the menu and starts
 * loading the opening book. Progress sits in AllMapData, keyed by map number from 1 with the
 * levels in order, and SaveData writes it out as one text after a solve.
 */
#include "shell/my_scene_manager.h"

#include <algorithm>

#include "engine/chess_engine.h"
#include "platform/runtime.h"
#include "base/split_text.h"
#include "services/game_center_script.h"
#include "shell/ai_mode_controller.h"
#include "shell/game_screen_host.h"
#include "shell/menu_controller.h"
#include "shell/map_controller.h"
#include "shell/popup_controller.h"
#include "shell/setting_controller.h"

namespace shell {

MySceneManager* MySceneManager::instance = nullptr;

MySceneManager::MySceneManager() : host_(std::make_unique<GameScreenHost>(*this)) {}

// A passive copy that goes away leaves the pointer to the lasting instance alone.
MySceneManager::~MySceneManager() {
  if (instance == this) instance = nullptr;
}

void MySceneManager::OnCreate() {
  if (instance && instance != this) {
    // The main set was entered again: the run's state takes over its screens.
    instance->MenuController = MenuController;
    instance->AiModeController = AiModeController;
    instance->PlayGameController = PlayGameController;
    instance->PopupController = PopupController;
    instance->SettingController = SettingController;
    instance->MapController = MapController;
    // The new game screen gets the lasting instance's host, because this object's own host_ is
    // destroyed along with it.
    if (PlayGameController) PlayGameController->SetHost(instance->host_.get());
    // The flag makes OnFirstFrame forward to the lasting instance and keeps OnDestroy from undoing
    // that instance's setup.
    passive_ = true;
    // Dropped with its set, so that entries do not pile up.
    Object().survivesLoad = false;
    return;
  }
  instance = this;
  // Both divide level indices: a description cannot make them zero.
  MapNumber = std::max(1, MapNumber);
  LevelPerMap = std::max(1, LevelPerMap);
  InitLevel();
  Object().survivesLoad = true;
  platform::Preferences& prefs = Rt().Prefs();
  // Defaults are written only where the key is missing, so the player's choices outlast a restart.
  if (!prefs.HasKey(SOUND_MODE)) prefs.SetInt(SOUND_MODE, 1);
  if (!prefs.HasKey(CHESS_COLOR)) prefs.SetInt(CHESS_COLOR, 0);
  for (const Switch& s : {kLegalMovesOnly, kTakebacks, kFaceToFace, kAutoQueen})
    if (!prefs.HasKey(s.key)) prefs.SetInt(s.key, s.firstStart ? 1 : 0);
  if (!prefs.HasKey(USER_DATA)) {
    // The defaults are stored together at the first start: a best time
    // without progress means the progress went missing.
    if (prefs.HasKey(BEST_SCORE)) Rt().Log().Line("progress: no saved progress; starting from the initial progress");
    CreateNewDataUser();
  }
  // This must stay behind the progress check above, which takes an existing BEST_SCORE as the sign
  // of an earlier run.
  if (!prefs.HasKey(BEST_SCORE)) prefs.SetInt(BEST_SCORE, kNoBestScore);
  LoadUserData();
  if (PlayGameController) PlayGameController->SetHost(host_.get());
  // Easy's moves and the book's draws come from the platform's source, so
  // that a seeded run repeats them.
  Chess_Usercontrol::clsChessEngine::SetRandomSource(
      [&runtime = Rt()](std::int32_t count) { return runtime.Random().Range(0, count); });
}

void MySceneManager::OnFirstFrame() {
  // The lasting instance already holds the new set's controllers from OnCreate, and it started the
  // book loading itself, so only the screens need setting.
  if (passive_) {
    if (instance) instance->ShowMainScreens();
    return;
  }
  ShowMainScreens();
  Rt().Time().Start(this, LoadBook());
}

void MySceneManager::ShowMainScreens() {
  if (MenuController) MenuController->ShowMenu();
  if (AiModeController) AiModeController->HideScreen();
  if (PlayGameController) PlayGameController->HideScreen();
  if (SettingController) SettingController->HideSetting();
  if (MapController) MapController->HideMap();
}

void MySceneManager::OnDestroy() {
  // A passive copy must stop here, or it would take the host from the game screen and replace the
  // random source while the lasting instance still uses both.
  if (passive_) return;
  if (PlayGameController) PlayGameController->SetHost(nullptr);
  // The source set in OnCreate holds a reference to the runtime, so it is exchanged for one that
  // does not before this object goes.
  Chess_Usercontrol::clsChessEngine::SetRandomSource(Chess_Usercontrol::SeededRandom(0));
}

// The loading is spread over frames: one frame passes after each Resume that returns true, and the
// first false ends the sequence. A book file that cannot be read is logged and handed on as an
// empty optional.
platform::Sequence MySceneManager::LoadBook() {
  Chess_Usercontrol::BookLoading loading =
      Chess_Usercontrol::clsChessEngine::InitBook([&runtime = Rt()](std::string_view name) {
        std::string text, error;
        if (runtime.Files().Text(name, text, error)) return std::optional<std::string>(std::move(text));
        runtime.Log().Line("opening book: " + error);
        return std::optional<std::string>();
      });
  while (loading.Resume()) co_await platform::NextFrame{};
}

void MySceneManager::InitLevel() {
  std::string text, error;
  if (!Rt().Files().Text("level", text, error)) Rt().Log().Line("level records: " + error);
  LevelData.clear();
  // Either line-end character ends a record, so no entry keeps a trailing '\r'.
  for (std::string_view line : Chess_Usercontrol::SplitText(text, [](char c) { return c == '\r' || c == '\n'; }))
    LevelData.emplace_back(line);
}

void MySceneManager::CreateNewDataUser() {
  Rt().Prefs().SetText(USER_DATA, InitialProgressText(MapNumber, LevelPerMap));
}

// AllMapData is filled from the saved text or, if that cannot be read, from a fresh initial text
// that takes its place in the preferences.
void MySceneManager::LoadUserData() {
  std::string error;
  if (ReadProgressText(Rt().Prefs().GetText(USER_DATA), AllMapData, error)) {
    FlagStoredStars();
    return;
  }
  Rt().Log().Line("progress: the saved progress cannot be read (" + error + "); replaced by the initial progress");
  CreateNewDataUser();
  ReadProgressText(Rt().Prefs().GetText(USER_DATA), AllMapData);
}

// The flag's level index is rebuilt from map and position: with 20 levels per map, position 4 on
// map 2 gives 20 * (2 - 1) + 4 = 24.
void MySceneManager::FlagStoredStars() {
  // Progress graded before flags were written at the solve has them only
  // for the pages the map has shown since: the star total counts them all.
  for (const auto& [map, levels] : AllMapData)
    for (std::size_t i = 0; i < levels.size(); ++i)
      if (levels[i]->Star >= 1 && levels[i]->Star <= 3)  // a damaged store holds any number
        SetStarFlag(LevelPerMap * (map - 1) + static_cast<int>(i), levels[i]->Star);
}

// Every start goes through the stored stars again, so a flag that is already 1 is not written a
// second time.
void MySceneManager::SetStarFlag(int levelIndex, int stars) {
  const std::string flag = services::StarFlagKey(levelIndex, stars);
  if (Rt().Prefs().GetInt(flag, 0) != 1) Rt().Prefs().SetInt(flag, 1);
}

void MySceneManager::SaveData() { Rt().Prefs().SetText(USER_DATA, WriteProgressText(AllMapData)); }

void MySceneManager::SavePoint() {
  // From here on CurrentLevel is the next puzzle and CurrentLevel - 1 the one just finished,
  // except at the very last level, where the cap keeps the index inside the table.
  CurrentLevel = std::min(CurrentLevel + 1, MapNumber * LevelPerMap - 1);
  // Puzzles played one after another cross into the next map.
  if ((CurrentLevel - 1) / LevelPerMap == CurrentMap) CurrentMap += 1;
  // The list must be that of the finished puzzle. With 20 levels per map and CurrentMap 1,
  // finishing level 19 gives 19 / 20 = 0 and the map stays 1; finishing level 20 gives 20 / 20 =
  // 1, so CurrentMap has become 2.
  auto list = AllMapData.find(CurrentMap);
  if (list == AllMapData.end()) return;
  std::vector<game::MapDataRef>& levels = list->second;
  if (CurrentMapData) {
    auto it = std::find_if(levels.begin(), levels.end(),
                           [&](const game::MapDataRef& m) { return m->Level == CurrentMapData->Level; });
    if (it != levels.end()) {
      *it = CurrentMapData;
      // The following level is unlocked, or after the last one of a map the first level of the
      // next map, if there is one.
      if (it + 1 != levels.end()) {
        (*(it + 1))->IsLock = false;
      } else if (CurrentMap <= static_cast<int>(AllMapData.size()) - 1) {
        auto next = AllMapData.find(CurrentMap + 1);
        if (next != AllMapData.end() && !next->second.empty()) next->second.front()->IsLock = false;
      }
    }
  }
  SaveData();
  // The highest level reached only rises, so replaying an early puzzle does not lower it.
  if (CurrentLevel > Rt().Prefs().GetInt(kLevelMax, 0)) Rt().Prefs().SetInt(kLevelMax, CurrentLevel);
}

// Stores a solve as SavePoint does, but leaves CurrentLevel and CurrentMap where they are.
void MySceneManager::RecordSolved() {
  const game::MapDataRef record = RecordOf(CurrentLevel);
  if (!record || !CurrentMapData) return;
  // After SelectCurrentLevelRecord both refer to the same record and there is nothing to copy; a
  // separate result has its stars and score carried into the table.
  if (record != CurrentMapData) {
    record->Star = CurrentMapData->Star;
    record->Score = CurrentMapData->Score;
  }
  // RecordOf crosses into the next map by itself and returns null past the last level, where
  // nothing is left to unlock.
  if (const game::MapDataRef next = RecordOf(CurrentLevel + 1)) next->IsLock = false;
  SaveData();
  const int reached = std::min(CurrentLevel + 1, MapNumber * LevelPerMap - 1);
  if (reached > Rt().Prefs().GetInt(kLevelMax, 0)) Rt().Prefs().SetInt(kLevelMax, reached);
  SetStarFlag(CurrentLevel, record->Star);
}

// Puzzle mode has no key of its own, so callers must turn it away first.
std::string MySceneManager::BestTimeKey(game::GameMode mode, Chess_Usercontrol::GameDifficulty difficulty) const {
  using Chess_Usercontrol::GameDifficulty;
  if (mode == game::GameMode::TwoPlayer) return BEST_SCORE + "_TWO_PLAYERS";
  return BEST_SCORE + (difficulty == GameDifficulty::Easy     ? "_EASY"
                       : difficulty == GameDifficulty::Normal ? "_NORMAL"
                                                              : "_HARD");
}

bool MySceneManager::SaveTopScore(int time) {
  if (ModeGamePlay == game::GameMode::Puzzle) return false;
  // Read before the new time is stored, because afterwards GetBestScore could return that very
  // time and the comparison below would fail. With 90 under the key, a time of 80 is stored and
  // gives true, while a second 90 changes nothing and gives false.
  const int shown = GetBestScore();
  const std::string key = BestTimeKey(ModeGamePlay, Difficult);
  if (Rt().Prefs().GetInt(key, kNoBestScore) > time) Rt().Prefs().SetInt(key, time);
  return time < shown;
}

int MySceneManager::GetBestScore() const {
  const platform::Preferences& prefs = Rt().Prefs();
  if (ModeGamePlay == game::GameMode::Puzzle) return kNoBestScore;
  const std::string key = BestTimeKey(ModeGamePlay, Difficult);
  // Until a mode has its own time, the one under the plain BEST_SCORE key stands in for it.
  return prefs.HasKey(key) ? prefs.GetInt(key, kNoBestScore) : prefs.GetInt(BEST_SCORE, kNoBestScore);
}

int MySceneManager::GetSound() const { return Rt().Prefs().GetInt(SOUND_MODE, 0); }

void MySceneManager::OnOffSound() { Rt().Prefs().SetInt(SOUND_MODE, GetSound() == 0 ? 1 : 0); }

int MySceneManager::GetChessColor() const { return Rt().Prefs().GetInt(CHESS_COLOR, 0); }

void MySceneManager::ChangeChessColor() { Rt().Prefs().SetInt(CHESS_COLOR, GetChessColor() == 0 ? 1 : 0); }

// A stored number other than 0 or 1 counts as the first-start setting: 7 reads as on where
// firstStart is true. FlipSwitch builds on this answer, so it writes a proper 0 or 1 again.
bool MySceneManager::SwitchOn(const Switch& which) const {
  const int value = Rt().Prefs().GetInt(which.key, which.firstStart ? 1 : 0);
  return value == 0 || value == 1 ? value == 1 : which.firstStart;
}

void MySceneManager::FlipSwitch(const Switch& which) { Rt().Prefs().SetInt(which.key, SwitchOn(which) ? 0 : 1); }

void MySceneManager::ButtonSettingClick() {
  if (SettingController) SettingController->ShowSetting();
}

int MySceneManager::StarTotal() const {
  int total = 0;
  for (const auto& [map, levels] : AllMapData)
    for (const game::MapDataRef& level : levels)
      if (level) total += std::clamp(level->Star, 0, 3);  // a damaged store holds any number
  return total;
}

// With 20 levels per map, index 25 is position 5 on map 2. A negative index, an absent map or a
// list that is too short gives null, so callers have to test the result.
game::MapDataRef MySceneManager::RecordOf(int levelIndex) const {
  if (levelIndex < 0 || LevelPerMap <= 0) return nullptr;
  auto list = AllMapData.find(levelIndex / LevelPerMap + 1);
  if (list == AllMapData.end()) return nullptr;
  const std::size_t position = static_cast<std::size_t>(levelIndex % LevelPerMap);
  return position < list->second.size() ? list->second[position] : nullptr;
}

// CurrentMapData becomes the table's own record, or null when the level has none.
void MySceneManager::SelectCurrentLevelRecord() { CurrentMapData = RecordOf(CurrentLevel); }

void MySceneManager::Register(platform::Registry& registry) {
  // SOUND_MODE, CHESS_COLOR and BEST_SCORE hold preference keys, so changing one leaves the values
  // stored under the old key behind.
  registry.Add<MySceneManager>("MySceneManager")
      .Setting("SOUND_MODE", &MySceneManager::SOUND_MODE)
      .Setting("CHESS_COLOR", &MySceneManager::CHESS_COLOR)
      .Setting("BEST_SCORE", &MySceneManager::BEST_SCORE)
      .Setting("MenuController", &MySceneManager::MenuController)
      .Setting("AiModeController", &MySceneManager::AiModeController)
      .Setting("PlayGameController", &MySceneManager::PlayGameController)
      .Setting("PopupController", &MySceneManager::PopupController)
      .Setting("SettingController", &MySceneManager::SettingController)
      .Setting("MapController", &MySceneManager::MapController)
      .Setting("Time3Star", &MySceneManager::Time3Star)
      .Setting("FBURL", &MySceneManager::FBURL)
      .Setting("MapNumber", &MySceneManager::MapNumber)
      .Setting("LevelPerMap", &MySceneManager::LevelPerMap)
      .Handler("ButtonSettingClick", &MySceneManager::ButtonSettingClick);
}

}  // namespace shell
