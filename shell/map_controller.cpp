/*
 * Shows the puzzle maps one page at a time, using two page boxes that take turns in front. ShowMap
 * picks the starting map, fills both boxes and sets the dots and arrows. Buttons, keys and swipes
 * all end in OnChangeMapClick, which refills the box behind, slides both and swaps their roles.
 * Until a slide ends, isBlockClick refuses another change and _isTouch ignores swipes.
 */
#include "shell/map_controller.h"

#include "platform/runtime.h"
#include "shell/map_box_controller.h"
#include "shell/menu_controller.h"
#include "shell/my_scene_manager.h"
#include "shell/screen_panel.h"
#include "shell/sound_manager.h"

namespace shell {

namespace {

// HideMap parks the map's object here, and ShowMap brings it back to the origin.
constexpr platform::Vec2 kAway{10000, 10000};
constexpr float kSlideOut = 800;
constexpr double kTouchDelay = 0.5;

int MapCount() {
  return MySceneManager::instance ? MySceneManager::instance->MapNumber : 15;
}

}  // namespace

void MapController::OnCreate() {
  // The resting places come from the layout, before any slide moves the boxes; InitData puts them
  // back there.
  if (MapBox1) Center = MapBox1->Object().position;
  if (MapBox2) Right = MapBox2->Object().position;
}

bool MapController::Shown() const { return PanelShown(Map); }

void MapController::ShowMap() {
  ShowPanel(Map);
  Object().position = {0, 0};
  // InitData sets _currentLevel, which ShowMiniMap reads, so the order matters.
  InitData();
  ShowMiniMap();
  // The tap that opened the map is not a swipe of it.
  _isTouch = false;
  // Forgets a touch begun earlier, so that its release cannot be measured against an old starting
  // point.
  touchBegan_ = false;
  Rt().Time().After(this, kTouchDelay, [this] { _isTouch = true; });
}

void MapController::HideMap() {
  HideNotice();
  HidePanel(Map);
  Object().position = kAway;
  isTouch = true;
  _isTouch = true;
}

// A score of 0 marks an unsolved level. Maps are searched in ascending order and the first with
// such a level wins; without any data the answer is 1.
int MapController::CheckCurrentMap() const {
  MySceneManager* app = MySceneManager::instance;
  if (!app || app->AllMapData.empty()) return 1;
  for (const auto& [map, levels] : app->AllMapData)
    for (const game::MapDataRef& level : levels)
      if (level->Score == 0) return map;
  // All solved: the next-to-last map, or the only one.
  const int last = app->AllMapData.rbegin()->first;
  return last > 1 ? last - 1 : last;
}

void MapController::ShowMapOn(MapBoxController* box, int map) {
  MySceneManager* app = MySceneManager::instance;
  if (!box || !app) return;
  auto it = app->AllMapData.find(map);
  if (it != app->AllMapData.end()) box->InitData(map, it->second);
}

void MapController::NameButtons() {
  if (MapBox1) MapBox1->NameButtons(isShowMap1);
  if (MapBox2) MapBox2->NameButtons(!isShowMap1);
}

void MapController::InitData() {
  MySceneManager* app = MySceneManager::instance;
  _currentLevel = CheckCurrentMap();
  ShowMapOn(InFront(), _currentLevel);
  const int maps = app ? static_cast<int>(app->AllMapData.size()) : 0;
  // The box behind gets the next map when there is one, otherwise the last map. OnChangeMapClick
  // fills it again with the map actually asked for.
  if (_currentLevel < maps)
    ShowMapOn(Behind(), _currentLevel + 1);
  else if (_currentLevel >= 2 && app)
    ShowMapOn(Behind(), app->AllMapData.rbegin()->first);
  if (InFront()) InFront()->Object().position = Center;
  if (Behind()) Behind()->Object().position = Right;
  NameButtons();
  if (app) app->CurrentMap = _currentLevel;
}

void MapController::ShowMiniMap() {
  for (platform::ScreenObject* dot : MiniMap)
    if (dot) dot->Hide();
  // Dots are indexed from 0 and maps from 1, so map 3 lights dot 2; a map without a dot lights
  // none.
  const std::size_t at = static_cast<std::size_t>(_currentLevel - 1);
  if (_currentLevel >= 1 && at < MiniMap.size() && MiniMap[at]) MiniMap[at]->Show();
  if (PrevButton) PrevButton->shown = HasMap(_currentLevel - 1);
  if (NextButton) NextButton->shown = HasMap(_currentLevel + 1);
}

// A map must be within the map count and also have an entry in the progress table; the arrows and
// OnChangeMapClick share this test.
bool MapController::HasMap(int map) const {
  const MySceneManager* app = MySceneManager::instance;
  return app && map >= 1 && map <= MapCount() && app->AllMapData.contains(map);
}

void MapController::OnChangeMapClick(bool isRight) {
  PlayClick();
  MySceneManager* app = MySceneManager::instance;
  // Refused while a slide is running, since its boxes are still moving and have already swapped
  // roles.
  if (isBlockClick || !app) return;
  const int target = _currentLevel + (isRight ? 1 : -1);
  if (!HasMap(target)) return;
  isBlockClick = true;
  HideNotice();
  // A slide started by a key ignores swipes too, as one started by a swipe does.
  _isTouch = false;
  MapBoxController* front = InFront();
  MapBoxController* incoming = Behind();
  _currentLevel = target;
  // The new page starts on the side it comes from: at Right for the next map, at the mirrored x
  // for the previous one.
  if (incoming) incoming->Object().position = isRight ? Right : platform::Vec2{-Right.x, Right.y};
  ShowMapOn(incoming, _currentLevel);
  const auto done = [this] { OnMoveComplete(); };
  if (front) Rt().Time().TweenLocalX(front->Object(), isRight ? -kSlideOut : kSlideOut, TimeTween, done);
  if (incoming) Rt().Time().TweenLocalX(incoming->Object(), 0, TimeTween, done);
  app->CurrentMap = _currentLevel;
  // NameButtons takes the front page from this flag, so the flip comes before it and after both
  // boxes have been picked.
  isShowMap1 = !isShowMap1;
  NameButtons();
  ShowMiniMap();
}

// Runs at the end of each box's slide; both take TimeTween, and a second run changes nothing.
void MapController::OnMoveComplete() {
  isBlockClick = false;
  _isTouch = true;
}

void MapController::OnFrame() {
  if (!Shown()) return;
  // The keys follow the swipes: right goes to the previous map, left to the next. If both go down
  // in one frame, the slide begun by the first blocks the second.
  if (KeyDown(platform::Key::Right) && _currentLevel >= 2) OnChangeMapClick(false);
  if (KeyDown(platform::Key::Left) && _currentLevel < MapCount()) OnChangeMapClick(true);
  const std::vector<platform::Touch>& touches = Rt().Input().touches;
  if (!_isTouch || touches.empty()) return;
  const platform::Touch& touch = touches.front();
  if (touch.phase == platform::TouchPhase::Began) {
    positon = {touch.x, touch.y};
    touchBegan_ = true;
  }
  // A release counts only if its start was seen here, so a touch begun while swipes were ignored
  // does nothing.
  if (touch.phase != platform::TouchPhase::Ended || !touchBegan_) return;
  touchBegan_ = false;
  // A level button clears isTouch while it opens its puzzle; the release is still used up above,
  // so it cannot turn the page later.
  if (!isTouch) return;
  const float offset = static_cast<float>(OffSet);
  // With OffSet 50 and a start at x = 200, a release at 250 or more goes back and one below 150
  // goes forward; anything between is a tap.
  if (touch.x >= positon.x + offset) {
    if (_currentLevel >= 2) {
      _isTouch = false;
      OnChangeMapClick(false);
    }
  } else if (touch.x < positon.x - offset && _currentLevel < MapCount()) {
    _isTouch = false;
    OnChangeMapClick(true);
  }
}

void MapController::NextLevel() {
  if (InFront()) InFront()->NextLevel();
}

void MapController::OnBackClick() {
  PlayClick();
  HideMap();
  MySceneManager* app = MySceneManager::instance;
  if (app && app->MenuController) app->MenuController->ShowMenu();
}

void MapController::TellLocked(int levelIndex) {
  const MySceneManager* app = MySceneManager::instance;
  if (!LockedNotice || !app) return;
  // Starts from the level just before the locked one, which is the answer if no open, unsolved
  // level is found.
  int first = levelIndex - 1;
  for (int i = levelIndex - 1; i >= 0; --i) {
    const game::MapDataRef record = app->RecordOf(i);
    // The search stops at the nearest open level below. If index 7 is locked and the nearest open
    // one is index 4 with score 0, the notice says "Solve level 5 first".
    if (record && !record->IsLock) {
      if (record->Score == 0) first = i;
      break;
    }
  }
  LockedNotice->Show("Solve level " + std::to_string(first + 1) + " first");
}

void MapController::HideNotice() {
  if (LockedNotice) LockedNotice->Hide();
}

void MapController::Register(platform::Registry& registry) {
  registry.Add<MapController>("MapController")
      .Setting("Map", &MapController::Map)
      .Setting("MapBox1", &MapController::MapBox1)
      .Setting("MapBox2", &MapController::MapBox2)
      .Setting("MiniMap", &MapController::MiniMap)
      .Setting("TimeTween", &MapController::TimeTween)
      .Setting("OffSet", &MapController::OffSet)
      .Setting("PrevButton", &MapController::PrevButton)
      .Setting("NextButton", &MapController::NextButton)
      .Setting("LockedNotice", &MapController::LockedNotice)
      .Handler("ShowMap", &MapController::ShowMap)
      .Handler("HideMap", &MapController::HideMap)
      .Handler("OnChangeMapClick", &MapController::OnChangeMapClick)
      .Handler("NextLevel", &MapController::NextLevel)
      .Handler("OnBackClick", &MapController::OnBackClick);
}

}  // namespace shell
