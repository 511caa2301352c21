#include "shell/level_controller.h"

#include "platform/runtime.h"
#include "services/game_center_script.h"
#include "shell/map_controller.h"
#include "shell/my_scene_manager.h"
#include "shell/sound_manager.h"

namespace shell {

void LevelController::InitData(game::MapDataRef _mapData, int _mapLevel) {
  mapData = std::move(_mapData);
  Level = _mapLevel;
  Star = mapData ? mapData->Star : 0;
  IsLock = !mapData || mapData->IsLock;
  if (LevelText) LevelText->text = std::to_string(_mapLevel + 1);
  Rt().Log().Line("Level:" + std::to_string(_mapLevel));
  Rt().Log().Line("Star:" + std::to_string(Star));
  // Flags are only ever set: a flag already stored is not written again.
  const std::string flag = services::StarFlagKey(_mapLevel, Star);
  if (Rt().Prefs().GetInt(flag, 0) != 1) Rt().Prefs().SetInt(flag, 1);
  for (std::size_t i = 0; i < StarList.size(); ++i)
    if (StarList[i]) StarList[i]->color = {1, 1, 1, static_cast<int>(i) < Star ? 1.0f : 0.0f};
  if (Block) Block->picture = IsLock ? Lock : UnLock;
  // A locked level shows its padlock alone, where its stars would be.
  if (Stars) Stars->shown = !IsLock;
}

void LevelController::OnThisLevelClick() {
  PlayClick();
  MySceneManager* app = MySceneManager::instance;
  if (!app) return;
  shell::MapController* map = app->MapController.get();
  if (IsLock) {
    if (map) map->TellLocked(Level);
    return;
  }
  if (map) {
    map->isTouch = false;
    map->HideMap();
  }
  // Showing the screen prepares a match; the puzzle's own NewGame below
  // stops whatever turn that one started before it acts.
  if (app->PlayGameController) app->PlayGameController->ShowScreen();
  app->CurrentLevel = Level;
  if (Rt().Prefs().GetInt(MySceneManager::kLevelMax, 0) < Level) Rt().Prefs().SetInt(MySceneManager::kLevelMax, Level);
  if (app->PlayGameController) app->PlayGameController->NewGame();
  app->CurrentMapData = mapData;
  if (map) map->isTouch = true;
}

void LevelController::InitOnNextLevel() {
  if (MySceneManager::instance) MySceneManager::instance->CurrentMapData = mapData;
}

void LevelController::Register(platform::Registry& registry) {
  registry.Add<LevelController>("LevelController")
      .Setting("LevelText", &LevelController::LevelText)
      .Setting("StarList", &LevelController::StarList)
      .Setting("Block", &LevelController::Block)
      .Setting("Stars", &LevelController::Stars)
      .Setting("Lock", &LevelController::Lock)
      .Setting("UnLock", &LevelController::UnLock)
      .Handler("OnThisLevelClick", &LevelController::OnThisLevelClick)
      .Handler("InitOnNextLevel", &LevelController::InitOnNextLevel);
}

}  // namespace shell
