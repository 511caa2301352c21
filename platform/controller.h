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

#include "platform/ref.h"

namespace platform {

class Runtime;
class ScreenObject;
struct ControllerTypeInfo;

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

  ScreenObject& Object() const { return *object_; }
  Runtime& Rt() const { return *runtime_; }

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
