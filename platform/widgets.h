#pragma once
// The widgets a screen object may carry. An object holds at most one of each
// kind (see ScreenObject); they are plain data that controllers change
// directly, and the runtime reads when it lays out, draws and hit-tests.

#include <functional>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/ref.h"

namespace platform {

class Controller;

struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

// A picture of assets/pictures/ with its natural size in pixels. An empty
// name stands for no picture.
struct Picture {
  std::string name;
  float width = 0, height = 0;
  friend bool operator==(const Picture&, const Picture&) = default;
};

// One handler a button calls when pressed: `call` runs on `target`, unless
// that is gone.
struct Binding {
  Ref<Controller> target;
  std::function<void(Controller&)> call;
  std::string handler;  // the handler's name, for messages
};

// Opacity multiplies into everything drawn under the panel. A panel that
// does not block touches lets them pass through its whole subtree, so a
// screen "hidden" by transparency cannot be pressed.
//
// A modal panel, while it is shown in the tree, blocks touches and is not
// faded out, takes the input for itself: taps and drags reach only its
// subtree (a tap outside it reaches nothing), Rt().KeyDown() answers false
// to everyone (controllers inside the top-most modal panel ask
// Controller::KeyDown()), and Escape calls the `onBack` bindings of the
// top-most modal panel that has any.
struct Panel {
  float opacity = 1;
  bool blocksTouches = true;
  bool modal = false;
  std::vector<Binding> onBack;
};

// A picture stretched over the object's rectangle and tinted by `color`;
// with no picture it is a plain rectangle of `color`. `fill` < 1 shows
// only the part from the left.
struct PictureElement {
  Picture picture;
  Color color;
  float fill = 1;
  bool catchesTaps = true;
};

struct TextElement {
  std::string text;
  Color color{0, 0, 0, 1};
  float size = 32;
  TextAlign align = TextAlign::Center;
  TextVerticalAlign valign = TextVerticalAlign::Middle;
  bool catchesTaps = false;
};

// A horizontal bar filled from the left by `value` (0 … 1): a rectangle of
// `back`, then the filled part in `fill`, or in `fillPicture` when set.
struct ProgressBar {
  float value = 0;
  Color back{0.2f, 0.2f, 0.2f, 1};
  Color fill{1, 1, 1, 1};
  Picture fillPicture;
};

// Argument given with a handler binding.
struct HandlerArg {
  enum class Kind { None, Int, Bool };
  Kind kind = Kind::None;
  int i = 0;
  bool b = false;
};

// A press is a touch that begins and ends on the button (or on a
// tap-catching element inside it). An inert button ignores presses.
struct Button {
  bool interactable = true;
  std::vector<Binding> onPress;
};

}  // namespace platform
