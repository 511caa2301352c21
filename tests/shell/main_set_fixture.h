#pragma once
// The shipped main screen set reached through the start-up set with the
// consent question already answered, with input steps for the map.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "shell/my_scene_manager.h"
#include "shipped_screens.h"

namespace shell::testing {

class MainSetTest : public shell_testing::ShippedScreens {
 protected:
  // A start of the program up to the menu; `before` may change the store first.
  template <class Before>
  platform::Runtime& StartToMenu(Before before) {
    backend.played.clear();
    backend.stopped.clear();
    backend.opened.clear();
    Start().Prefs().SetInt("firstTime", 1);
    before(runtime->Prefs());
    // The start-up set's first step reads "firstTime": it runs in the first frame.
    for (int i = 0; i < 200 && runtime->CurrentScreenSet() != 1; ++i) Frames(1);
    Frames(1);
    EXPECT_TRUE(Visible("GameName"));
    return *runtime;
  }
  platform::Runtime& StartToMenu() {
    return StartToMenu([](platform::Preferences&) {});
  }

  using ShippedScreens::Frames;
  void Frames(int n, const platform::InputFrame& input) {
    for (int i = 0; i < n; ++i) runtime->RunFrame(1.0f / 60, input);
  }
  void Key(platform::Key key) {
    platform::InputFrame input;
    input.keysDown.push_back(key);
    Frames(1, input);
  }
  // A touch down at x1 and up at x2 a frame later, both at one height (by
  // default above the map's buttons).
  void Swipe(float x1, float x2, float y = 250) {
    platform::InputFrame down, up;
    down.touches.push_back({0, platform::TouchPhase::Began, x1, y});
    up.touches.push_back({0, platform::TouchPhase::Ended, x2, y});
    Frames(1, down);
    Frames(1, up);
  }
  platform::ScreenObject& Object(const std::string& name) const {
    platform::ScreenObject* o = runtime->Find(name);
    EXPECT_TRUE(o) << name;
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  // Shown in the tree and not faded out by a panel.
  bool Visible(const std::string& name) const {
    platform::ScreenObject* o = runtime->Find(name);
    return o && o->ShownInTree() && runtime->OpacityOf(*o) > 0;
  }
  void Press(const std::string& name) { ShippedScreens::Press(name.c_str()); }
  bool CanPress(const std::string& name) const {
    std::string why;
    return runtime->CanPress(Object(name), why);
  }
  int Played(const std::string& sound) const {
    return static_cast<int>(std::count(backend.played.begin(), backend.played.end(), sound));
  }
  MySceneManager& App() const { return *MySceneManager::instance; }
};

}  // namespace shell::testing
