#pragma once
// The puzzle map: one page of level buttons in front at a time, paged by
// swipes and the arrow keys; the pages slide past each other, and a row of
// page indicators marks the map in front.

#include <vector>

#include "platform/controller.h"
#include "platform/notice.h"
#include "platform/registry.h"
#include "platform/screen_object.h"
#include "platform/widgets.h"

namespace shell {

class MapBoxController;

class MapController : public platform::Controller {
 public:
  platform::Panel* Map = nullptr;
  MapBoxController* MapBox1 = nullptr;
  MapBoxController* MapBox2 = nullptr;
  std::vector<platform::ScreenObject*> MiniMap;  // element m - 1 marks map m
  float TimeTween = 0.1f;
  int _currentLevel = 0;  // the map number of the page in front
  platform::Vec2 positon;  // where the current touch began
  int OffSet = 3;          // pixels a touch must travel to page
  bool isTouch = true;     // swipe ends are acted on
  bool _isTouch = false;   // touches are tracked
  platform::Vec2 Center, Right;
  bool isShowMap1 = true;
  bool isBlockClick = false;
  // The arrows, each hidden where there is no page to go to, and the line
  // that tells for a while why a locked level does not open.
  platform::ScreenObject* PrevButton = nullptr;
  platform::ScreenObject* NextButton = nullptr;
  platform::Notice* LockedNotice = nullptr;

  void OnCreate() override;
  void OnFrame() override;

  void ShowMap();
  void HideMap();
  void InitData();
  // The map to open on: that of the first level not yet solved, else the
  // next-to-last map; always one of the maps present.
  int CheckCurrentMap() const;
  void ShowMiniMap();
  void OnChangeMapClick(bool isRight);
  void OnMoveComplete();
  void NextLevel();
  void OnBackClick();
  // A locked level was pressed: the line names the level to solve first,
  // the nearest open one below it that is not solved yet.
  void TellLocked(int levelIndex);

  bool Shown() const;

  static void Register(platform::Registry& registry);

 private:
  MapBoxController* InFront() const { return isShowMap1 ? MapBox1 : MapBox2; }
  MapBoxController* Behind() const { return isShowMap1 ? MapBox2 : MapBox1; }
  // Fills a page with a map's levels; a map not in the table leaves it as it is.
  void ShowMapOn(MapBoxController* box, int map);
  void NameButtons();
  // Whether the table holds the map, within the map count.
  bool HasMap(int map) const;
  void HideNotice();

  // The touch being followed began while touches were tracked.
  bool touchBegan_ = false;
};

}  // namespace shell
