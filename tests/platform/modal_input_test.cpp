// A modal panel takes the taps and keys for itself; touches can be followed
// as drags by the controller under the finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_backend.h"
#include "platform/runtime.h"
#include "test_assets.h"

namespace platform {
namespace {

// Shared by all listeners and filled in call order, so a comparison checks both who was called and
// in which order. The fixture clears it, as it outlives each test.
std::vector<std::string> heard;

class Listener : public Controller {
 public:
  bool drags = false;
  // Not registered as a setting, so a test sets it on the live controller instead of in the JSON.
  bool closesOnBack = false;
  void Hit() { heard.push_back(Object().name + " pressed"); }
  void Back() {
    heard.push_back(Object().name + " back");
    if (closesOnBack) Object().Hide();
  }
  // Asks in two ways: Rt().KeyDown for the frame's key as a whole, and the controller's own
  // KeyDown, which answers no to controllers outside the top modal panel. The two messages let a
  // test tell the routes apart.
  void OnFrame() override {
    if (Rt().KeyDown(Key::Escape)) heard.push_back(Object().name + " sees escape");
    if (KeyDown(Key::Left)) heard.push_back(Object().name + " has left");
  }
  // The return value decides who follows the touch: true takes the drag, and its moves and end
  // then come to this controller.
  bool OnDragBegin(Vec2 p) override {
    if (drags) heard.push_back(Object().name + " drag from " + Point(p));
    return drags;
  }
  void OnDragMove(Vec2 p) override { heard.push_back(Object().name + " drag to " + Point(p)); }
  void OnDragEnd(Vec2 p, bool cancelled) override {
    heard.push_back(Object().name + (cancelled ? " drag cancelled at " : " drag ends at ") + Point(p));
  }
  static std::string Point(Vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
};

// A board of one square under two popups, the upper one a small box.
constexpr const char* kScreens = R"({"objects": [
  {"name": "Board", "size": [720, 1280], "controllers": [{"type": "Listener"}], "children": [
    {"name": "Square", "position": [0, 400], "size": [100, 100], "picture": {},
     "controllers": [{"type": "Listener", "settings": {"drags": true}}],
     "button": {"on_press": {"handler": "Hit"}}}]},
  {"name": "Lower", "shown": false, "panel": {"modal": true, "on_back": {"handler": "Back"}},
   "controllers": [{"type": "Listener"}]},
  {"name": "Popup", "shown": false, "panel": {"modal": true, "on_back": {"handler": "Back"}},
   "controllers": [{"type": "Listener"}], "children": [
    {"name": "Box", "size": [400, 300], "picture": {}, "controllers": [{"type": "Listener", "settings": {"drags": true}}],
     "children": [{"name": "Ok", "size": [100, 60], "picture": {},
                   "button": {"on_press": {"object": "..", "handler": "Hit"}}}]}]}
]})";

// The screen is 720 by 1280 with positions measured from its centre (360, 640), so Square at [0,
// 400] is tapped at (360, 1040), while Ok lies at the centre inside Box. rt is declared last and
// so is destroyed before the backend and registry it was built with.
class ModalTest : public ::testing::Test {
 protected:
  ModalTest() {
    registry.Add<Listener>("Listener").Handler("Hit", &Listener::Hit).Handler("Back", &Listener::Back)
        .Setting("drags", &Listener::drags);
    folders.WriteScreenSet(0, kScreens);
    rt = std::make_unique<Runtime>(backend, registry, RuntimeOptions{folders.assets(), folders.data(), true});
    rt->LoadScreenSet(0);
    EXPECT_EQ(rt->Error(), "");
    // One empty frame gets the first-frame work done before a test starts to listen.
    Frame({});
    heard.clear();
  }
  void Frame(InputFrame in) { rt->RunFrame(1.0f / 60, in); }
  void Touch(TouchPhase phase, float x, float y) {
    InputFrame in;
    in.touches.push_back({0, phase, x, y});
    Frame(in);
  }
  // Takes two frames, because a press is decided when the touch ends.
  void Tap(float x, float y) {
    Touch(TouchPhase::Began, x, y);
    Touch(TouchPhase::Ended, x, y);
  }
  // The key is down in this one frame only; the next frame starts from an empty InputFrame.
  void Press(Key key) {
    InputFrame in;
    in.keysDown.push_back(key);
    Frame(in);
  }
  testing::TestFolders folders;
  testing::FakeBackend backend;
  Registry registry;
  std::unique_ptr<Runtime> rt;
};

TEST_F(ModalTest, TapsOutsideAModalPanelReachNothing) {
  // The square's own button binds to its Listener: pressing it is heard.
  Tap(360, 1040);
  // A touch that never moves is offered as a drag and still presses the button, the drag's end
  // coming before the press.
  EXPECT_EQ(heard, (std::vector<std::string>{"Square drag from 360,1040", "Square drag ends at 360,1040",
                                             "Square pressed"}));
  rt->Find("Popup")->Show();
  heard.clear();
  Tap(360, 1040);  // outside the popup's box
  Tap(360, 640);   // on its Ok button
  // The first tap left no trace at all. The second began on Ok, which has no controller, so its
  // parent Box took the drag, and Ok's ".." binding reached Box too.
  EXPECT_EQ(heard, (std::vector<std::string>{"Box drag from 360,640", "Box drag ends at 360,640", "Box pressed"}));
  EXPECT_EQ(rt->TopModal(), rt->Find("Popup"));
  std::string why;
  EXPECT_FALSE(rt->CanPress(*rt->Find("Square"), why));
  EXPECT_EQ(why, "it is under the modal panel \"Popup\"");

  // Faded out or letting touches pass, it is modal no more.
  for (auto hide : {+[](ScreenObject& p) { p.panel->opacity = 0; }, +[](ScreenObject& p) { p.panel->blocksTouches = false; },
                    +[](ScreenObject& p) { p.Hide(); }}) {
    // All three conditions are restored before each case, so the one change made by hide is what
    // ends the modality.
    rt->Find("Popup")->panel->opacity = 1;
    rt->Find("Popup")->panel->blocksTouches = true;
    rt->Find("Popup")->Show();
    hide(*rt->Find("Popup"));
    EXPECT_EQ(rt->TopModal(), nullptr);
    EXPECT_TRUE(rt->CanPress(*rt->Find("Square"), why)) << why;
  }
}

TEST_F(ModalTest, EscapeGoesToTheTopMostModalPanelAndKeysToItsControllersOnly) {
  Press(Key::Escape);
  Press(Key::Left);
  // With no modal panel shown, both routes reach every shown listener, parent before child. The
  // hidden popups hear nothing.
  EXPECT_EQ(heard, (std::vector<std::string>{"Board sees escape", "Square sees escape", "Board has left",
                                             "Square has left"}));
  rt->Find("Lower")->Show();
  rt->Find("Popup")->Show();
  heard.clear();
  Press(Key::Escape);
  Press(Key::Left);
  // Escape became a call to Popup's on_back and no listener saw it as a key. Left reached Popup
  // and its child Box, but not Lower, although that is modal as well.
  EXPECT_EQ(heard, (std::vector<std::string>{"Popup back", "Popup has left", "Box has left"}));

  // A modal panel without on_back passes Escape to the next modal one below.
  rt->Find("Popup")->panel->onBack.clear();
  heard.clear();
  Press(Key::Escape);
  EXPECT_EQ(heard, (std::vector<std::string>{"Lower back"}));

  // A panel that closes on the back key has taken the press: what it
  // uncovers does not see the same press as one of its own.
  rt->Find("Popup")->Hide();
  rt->Find("Lower")->Get<Listener>()->closesOnBack = true;
  heard.clear();
  Press(Key::Escape);
  // Lower hides itself inside Back, which leaves no modal panel. Board would now be free to see
  // Escape, so its silence shows that the press was used up for the whole frame.
  EXPECT_EQ(heard, (std::vector<std::string>{"Lower back"}));
  EXPECT_EQ(rt->TopModal(), nullptr);
}

TEST_F(ModalTest, ADragIsFollowedByTheControllerThatTookIt) {
  Touch(TouchPhase::Began, 360, 1040);
  Touch(TouchPhase::Moved, 400, 900);
  Touch(TouchPhase::Moved, 450, 800);
  Touch(TouchPhase::Ended, 450, 800);
  // Square covers x 310 to 410 and y 990 to 1090, so both moves are outside it and are still
  // followed. Ending off the button also means there is no "Square pressed".
  EXPECT_EQ(heard, (std::vector<std::string>{"Square drag from 360,1040", "Square drag to 400,900",
                                             "Square drag to 450,800", "Square drag ends at 450,800"}));
  heard.clear();
  Touch(TouchPhase::Began, 360, 1040);
  Touch(TouchPhase::Canceled, 360, 1040);
  EXPECT_EQ(heard.back(), "Square drag cancelled at 360,1040");

  // A follower destroyed mid-drag hears nothing more.
  heard.clear();
  Touch(TouchPhase::Began, 360, 1040);
  rt->Destroy(*rt->Find("Square"));
  // This frame frees the destroyed square, so the touches below would reach a dead object if the
  // runtime still held it as follower.
  Frame({});
  Touch(TouchPhase::Moved, 400, 900);
  Touch(TouchPhase::Ended, 400, 900);
  // Not even a cancellation is sent: OnDragEnd is not called on a destroyed follower.
  EXPECT_EQ(heard, (std::vector<std::string>{"Square drag from 360,1040"}));
}

TEST_F(ModalTest, BackBindingsAreCheckedLikeButtons) {
  folders.WriteScreenSet(1, R"({"objects": [{"name": "P", "panel": {"modal": true, "on_back": {"handler": "Nope"}},
    "controllers": [{"type": "Listener"}]}]})");
  // The number 1 does not pass for true; the entry must be a JSON boolean.
  folders.WriteScreenSet(2, R"({"objects": [{"name": "P", "panel": {"modal": 1}}]})");
  rt->LoadScreenSet(1);
  EXPECT_NE(rt->Error().find("P: panel.on_back: unknown handler \"Nope\" on \"P\""), std::string::npos) << rt->Error();
  rt->LoadScreenSet(2);
  EXPECT_NE(rt->Error().find("P: panel.modal: needs true or false"), std::string::npos) << rt->Error();
}

}  // namespace
}  // namespace platform
