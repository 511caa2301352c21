#pragma once
// One level button of a map page: its number, stars and lock. Pressing an
// open one starts its puzzle.

#include <vector>

#include "game/map_data.h"
#include "platform/controller.h"
#include "platform/registry.h"
#include "platform/widgets.h"

namespace shell {

class LevelController : public platform::Controller {
 public:
  bool IsLock = true;
  int Level = 0;  // level index
  int Star = 0;
  platform::TextElement* LevelText = nullptr;
  std::vector<platform::PictureElement*> StarList;
  platform::PictureElement* Block = nullptr;
  platform::ScreenObject* Stars = nullptr;  // the star icons with their backs
  platform::Picture Lock, UnLock;
  game::MapDataRef mapData;  // the very record of the progress table

  // `_mapLevel` is the level index of `_mapData`.
  void InitData(game::MapDataRef _mapData, int _mapLevel);
  void OnThisLevelClick();
  void InitOnNextLevel();

  static void Register(platform::Registry& registry);
};

}  // namespace shell
