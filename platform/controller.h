#pragma once
// A controller is the game's own code attached to a screen object. The
// runtime calls its steps:
//   OnCreate      once, when its object is built (after the description's
//                 settings are applied to every controller of the set);
//   OnFirstFrame  once, at the start of the first frame in which its object
//                 is shown in the tree;
//   OnFrame       every frame while its object is shown in the tree, after
//                 taps were dispatched;
//   OnDestroy     once, when its object is destroyed, dropped by a
//                 screen-set load or the runtime ends. The controller is
//                 freed with its object after that frame: hold a Ref (ref.h)
//                 where a pointer to it may outlive it.
// Register a controller class with the Registry so that screen
// descriptions can attach it, bind buttons to its handlers and set its
// public settings.
//
// Drags: when a touch begins on a tap-catching element, the controllers of
// that element and then of its ancestors (shown in the tree) are asked
// OnDragBegin in turn; the first to return true follows that finger:
// OnDragMove for each move and OnDragEnd when it lifts (cancelled: the
// system took the touch). A press still happens when the touch ends on the
// button it began on, so a piece can be tapped as well as dragged.
// Points are in reference coordinates.

#include "platform/ref.h"

namespace platform {

class Runtime;
class ScreenObject;
struct ControllerTypeInfo;
struct Vec2;
enum class Key;

class Controller : public Referable {
 public:
  Controller() = default;
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  virtual ~Controller() = default;

  virtual void OnCreate() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnDestroy() {}
  virtual bool OnDragBegin(Vec2 point);
  virtual void OnDragMove(Vec2 point);
  virtual void OnDragEnd(Vec2 point, bool cancelled);

  ScreenObject& Object() const { return *object_; }
  Runtime& Rt() const { return *runtime_; }
  // A key went down this frame and this controller may have it: no modal
  // panel is shown, or its object is inside the top-most one.
  bool KeyDown(Key key) const;

 private:
  friend class Runtime;
  friend class ScreenBuilder;

  ScreenObject* object_ = nullptr;
  Runtime* runtime_ = nullptr;
  // How the description made it: a copy of its object is given the same settings.
  const ControllerTypeInfo* type_ = nullptr;
  const void* settings_ = nullptr;  // json::Value of its settings, owned by the runtime
  bool started_ = false;
};

}  // namespace platform
