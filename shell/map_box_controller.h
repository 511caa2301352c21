#pragma once
// One page of the puzzle map: the level buttons of one map, made from a
// template button, the map's number and the stars its levels hold.

#include <string>
#include <vector>

#include "game/map_data.h"
#include "platform/controller.h"
#include "platform/registry.h"
#include "platform/screen_object.h"
#include "platform/widgets.h"

namespace shell {

class LevelController;

class MapBoxController : public platform::Controller {
 public:
  platform::ScreenObject* Template = nullptr;  // the first button, the pattern of the others
  std::vector<LevelController*> CurrentLevelList;
  platform::TextElement* Level = nullptr;  // the map number
  // The page's stars of the most it can give ("12 / 60"), named for
  // scripts as the buttons are.
  platform::ScreenObject* StarTotal = nullptr;
  // The grid the copies are laid out in, from the template's place.
  int Columns = 4;
  platform::Vec2 Spacing{150, 170};

  void OnFirstFrame() override;

  // `level` is a map number, `mapData` its levels in position order.
  void InitData(int level, const std::vector<game::MapDataRef>& mapData);
  void NextLevel();
  // Script names: the page in front has "Level" and the number shown, the
  // other page "Off" and the number, so that no shown name is used twice;
  // its star total is "MapStarTotal", the other's "OffStarTotal".
  void NameButtons(bool inFront);

  static void Register(platform::Registry& registry);

 private:
  // The buttons are made once, before the page is first set up.
  void MakeButtons();
};

}  // namespace shell
