#pragma once
// Game time and the work deferred between frames, all on the one thread.
//
// Each frame the runtime calls BeginFrame(dt), runs the objects' steps, then
// RunDeferred() and RunEndOfFrame(). Game time advances by dt × time scale.
// While the time scale is 0 every timed item (seconds waits, delayed steps,
// repeating calls, value animations) is held; frame-stepped sequences go on.
//
// Every item has an owner (any pointer, usually a Controller or a
// ScreenObject); CancelOwner drops all of an owner's items, as happens when
// its object is destroyed.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/sequence.h"

namespace platform {

class ScreenObject;

class Timeline {
 public:
  Timeline() = default;
  Timeline(const Timeline&) = delete;
  Timeline& operator=(const Timeline&) = delete;
  ~Timeline();

  // --- time ---
  float TimeScale() const { return scale_; }
  void SetTimeScale(float scale) { scale_ = scale > 0 ? scale : 0; }  // NaN and below 0 hold time
  // Duration of the last frame in game time (0 while the scale is 0) and unscaled.
  float DeltaTime() const { return deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double GameTime() const { return gameTime_; }
  int64_t FrameCount() const { return frame_; }

  // --- deferred work ---
  void Start(const void* owner, Sequence sequence);
  void StopSequences(const void* owner);

  // Calls `call` after `delay` seconds, then every `interval` seconds of
  // game time, under `name` (an owner may run several repeating calls). A
  // call due in this frame runs in this frame's deferred phase; a late call
  // runs at most once a frame and keeps to its schedule.
  void Repeat(const void* owner, std::string name, double delay, double interval, std::function<void()> call);
  void CancelRepeating(const void* owner);
  void CancelRepeating(const void* owner, const std::string& name);
  bool IsRepeating(const void* owner, const std::string& name) const;

  // Runs `step` once after `delay` seconds of game time.
  void After(const void* owner, double delay, std::function<void()> step);

  // Moves `object`'s local x to `x` over `duration` seconds of game time
  // (easing out), from the next frame on, then calls `done` once. The
  // object is its owner.
  void TweenLocalX(ScreenObject& object, float x, double duration, std::function<void()> done = {});

  void CancelOwner(const void* owner);
  // Drops everything, as when the program shuts down.
  void CancelAll();

  // --- driven by the runtime ---
  void BeginFrame(float dt);
  void RunDeferred();
  void RunEndOfFrame();

 private:
  friend struct NextFrame;
  friend struct EndOfFrame;
  friend struct WaitSeconds;

  enum class Kind { NextFrame, EndOfFrame, Seconds, Repeat, After, Tween };
  struct Item {
    Kind kind = Kind::NextFrame;
    const void* owner = nullptr;
    bool dead = false;
    int64_t queuedFrame = 0;
    double due = 0;
    double interval = 0;
    std::string name{};
    std::function<void()> call{};
    Sequence::Handle sequence{};
    ScreenObject* object = nullptr;
    float fromX = 0, toX = 0;
    double duration = 0, elapsed = 0;
  };
  struct Running {
    Sequence::Handle handle;
    bool stopped = false;
  };

  void Queue(Kind kind, Sequence::Handle h, double seconds);
  void Resume(Sequence::Handle h);
  void Kill(Item& item);
  void Compact();
  bool Due(const Item& item) const;

  std::deque<Item> items_;
  std::vector<Running> running_;
  float scale_ = 1;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  double gameTime_ = 0;
  int64_t frame_ = 0;
};

}  // namespace platform
