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

#include "platform/draw_list.h"
#include "platform/sequence.h"

namespace platform {

class ScreenObject;
struct Vec2;

// How a tween's progress t (0 … 1 of its duration) becomes the fraction of
// the way to its target: quadratic curves.
enum class Ease { Linear, In, Out, InOut };
double Eased(Ease ease, double t);

struct TweenOptions {
  Ease ease = Ease::Out;
  // Unscaled time: the tween runs on while the time scale is 0 (a popup
  // over a paused game).
  bool unscaled = false;
  // Cancelled with this owner too (the animated object always cancels it).
  const void* owner = nullptr;
  std::function<void()> done = {};  // called once the target is reached
};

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
  double UnscaledTime() const { return unscaledTime_; }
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
  // The same after `delay` seconds of unscaled time, held time or not (a
  // notice that goes while a popup holds the game).
  void AfterUnscaled(const void* owner, double delay, std::function<void()> step);

  // Tweens: from the next frame on, over `duration` seconds, a property of
  // `object` moves from its value now to the target, then options.done is
  // called once. A new tween of the same property of an object replaces
  // the running one (which is not completed). Destroying the object, or
  // cancelling options.owner, drops the tween.
  void TweenPosition(ScreenObject& object, Vec2 to, double duration, TweenOptions options = {});
  void TweenScale(ScreenObject& object, float to, double duration, TweenOptions options = {});
  // The object's panel opacity (a panel is added if it has none).
  void TweenOpacity(ScreenObject& object, float to, double duration, TweenOptions options = {});
  // The colour of the object's picture element (nothing moves without one).
  void TweenColor(ScreenObject& object, Color to, double duration, TweenOptions options = {});
  // The local x alone, easing out on game time.
  void TweenLocalX(ScreenObject& object, float x, double duration, std::function<void()> done = {});
  // Drops every tween of `object` without completing it.
  void StopTweens(const ScreenObject& object);

  // Something is to happen in the next frame: a tween runs, or a sequence
  // waits for the next frame or its end.
  bool Animating() const;
  // Unscaled seconds until the earliest timed item is due (0 if one is due
  // now); a very large number when none is waiting or time is held.
  double SecondsUntilDue() const;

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
    // Tweens.
    ScreenObject* object = nullptr;
    const void* alsoOwner = nullptr;
    int property = 0;
    Ease ease = Ease::Out;
    bool unscaled = false;  // tweens and delayed steps that run while time is held
    std::function<void(double)> apply{};  // sets the property at an eased fraction
    double duration = 0, elapsed = 0;
  };
  struct Running {
    Sequence::Handle handle;
    bool stopped = false;
  };

  void Queue(Kind kind, Sequence::Handle h, double seconds);
  void Delay(const void* owner, double delay, bool unscaled, std::function<void()> step);
  void Tween(ScreenObject& object, int property, double duration, TweenOptions options,
             std::function<void(double)> apply);
  void Resume(Sequence::Handle h);
  void Kill(Item& item);
  void Compact();
  bool Due(const Item& item) const;

  std::deque<Item> items_;
  std::vector<Running> running_;
  float scale_ = 1;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  double gameTime_ = 0;
  double unscaledTime_ = 0;
  int64_t frame_ = 0;
};

}  // namespace platform
