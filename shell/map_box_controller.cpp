/*
 * Builds a grid of level buttons from one template and fills it with a map's records. MakeButtons
 * runs at the first frame or at the first InitData, whichever comes sooner. InitData then gives
 * each button its level and adds up the stars; NameButtons relies on the level numbers set there.
 * NextLevel finds the button of the application's current level.
 */
#include "shell/map_box_controller.h"

#include <algorithm>

#include "platform/runtime.h"
#include "shell/level_controller.h"
#include "shell/my_scene_manager.h"

namespace shell {

namespace {

int LevelsPerMap() { return MySceneManager::instance ? MySceneManager::instance->LevelPerMap : 20; }

}  // namespace

void MapBoxController::OnFirstFrame() { MakeButtons(); }

void MapBoxController::MakeButtons() {
  // A filled list means the buttons exist already, so a second call adds no copies.
  if (!CurrentLevelList.empty() || !Template) return;
  LevelController* first = Template->Get<LevelController>();
  if (!first) return;
  CurrentLevelList.push_back(first);
  const int columns = Columns > 0 ? Columns : 1;
  const platform::Vec2 origin = Template->position;
  for (int i = 1; i < LevelsPerMap(); ++i) {
    platform::ScreenObject& copy = Rt().Copy(*Template, &Object());
    copy.scale = 1;
    // The template is cell 0. With 4 columns, i = 5 falls in column 1, row 1, which is (150, 170)
    // from the template at the default spacing.
    copy.position = {origin.x + static_cast<float>(i % columns) * Spacing.x,
                     origin.y + static_cast<float>(i / columns) * Spacing.y};
    if (LevelController* button = copy.Get<LevelController>()) CurrentLevelList.push_back(button);
  }
}

void MapBoxController::InitData(int level, const std::vector<game::MapDataRef>& mapData) {
  MakeButtons();
  if (Level) Level->text = std::to_string(level);
  int stars = 0, most = 0;
  for (std::size_t i = 0; i < CurrentLevelList.size(); ++i) {
    LevelController* button = CurrentLevelList[i];
    if (i < mapData.size()) {
      // Map numbers start at 1 and level indexes at 0: with 20 levels a map, button 5 of map 3 is
      // level 45.
      button->InitData(mapData[i], LevelsPerMap() * (level - 1) + static_cast<int>(i));
      stars += std::clamp(button->Star, 0, 3);  // as many as its button can show
      most += 3;
    } else {
      // A map with fewer levels than buttons hides the spare ones, and they add nothing to the
      // possible total.
      button->Object().Hide();
    }
  }
  if (StarTotal && StarTotal->text) StarTotal->text->text = std::to_string(stars) + " / " + std::to_string(most);
}

void MapBoxController::NameButtons(bool inFront) {
  for (LevelController* button : CurrentLevelList)
    button->Object().name = (inFront ? "Level" : "Off") + std::to_string(button->Level + 1);
  if (StarTotal) StarTotal->name = inFront ? "MapStarTotal" : "OffStarTotal";
}

void MapBoxController::NextLevel() {
  MySceneManager* app = MySceneManager::instance;
  if (!app || CurrentLevelList.empty()) return;
  // The reverse of the sum in InitData: level 45 with 20 a map is button 5. The page must be
  // showing that level's map for the button to match.
  const std::size_t at = static_cast<std::size_t>(app->CurrentLevel % LevelsPerMap());
  if (at < CurrentLevelList.size()) CurrentLevelList[at]->InitOnNextLevel();
}

void MapBoxController::Register(platform::Registry& registry) {
  registry.Add<MapBoxController>("MapBoxController")
      .Setting("Template", &MapBoxController::Template)
      .Setting("Level", &MapBoxController::Level)
      .Setting("StarTotal", &MapBoxController::StarTotal)
      .Setting("Columns", &MapBoxController::Columns)
      .Setting("Spacing", &MapBoxController::Spacing)
      .Handler("NextLevel", &MapBoxController::NextLevel);
}

}  // namespace shell
