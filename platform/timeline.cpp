/*
 * Keeps work put off between frames as items in one queue and runs those that are ready.
 * BeginFrame drops dead items and advances both clocks, RunDeferred handles waits, delayed and
 * repeating calls and tweens, and RunEndOfFrame resumes what waits for the frame's end. Cancelling
 * only marks an item dead, so references and indexes hold while callbacks add or cancel work;
 * BeginFrame must therefore not be called from inside either run. An executing sequence is out of
 * the queue and on the running_ stack, where stopping it sets a flag that Resume acts on.
 */
#include "platform/timeline.h"

#include <algorithm>
#include <utility>

#include "platform/screen_object.h"

namespace platform {

namespace {
// Game time is a sum of frame durations; this absorbs its rounding so that
// 60 frames of 1/60 s count as one second.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void NextFrame::await_suspend(Sequence::Handle h) const { h.promise().timeline->Queue(Timeline::Kind::NextFrame, h, 0); }
void EndOfFrame::await_suspend(Sequence::Handle h) const { h.promise().timeline->Queue(Timeline::Kind::EndOfFrame, h, 0); }
void WaitSeconds::await_suspend(Sequence::Handle h) const {
  h.promise().timeline->Queue(Timeline::Kind::Seconds, h, seconds);
}

double Eased(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::In: return t * t;
    case Ease::Out: return 1 - (1 - t) * (1 - t);
    // The two halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::InOut: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}

namespace {
enum Property { kPosition, kScale, kOpacity, kColor, kLocalX };
float Lerp(float from, float to, double f) { return static_cast<float>(from + (to - from) * f); }
}  // namespace

Timeline::~Timeline() { CancelAll(); }

void Timeline::CancelAll() {
  for (Item& item : items_) Kill(item);
  for (Running& r : running_) r.stopped = true;
}

void Timeline::BeginFrame(float dt) {
  // Done before this frame touches an item, since erasing shifts indexes and ends references into
  // the deque.
  Compact();
  ++frame_;
  unscaledDeltaTime_ = dt;
  deltaTime_ = dt * scale_;
  gameTime_ += deltaTime_;
  unscaledTime_ += dt;
}

void Timeline::Start(const void* owner, Sequence sequence) {
  Sequence::Handle h = sequence.Release();
  h.promise().timeline = this;
  h.promise().owner = owner;
  Resume(h);
}

// Runs a sequence to its next wait or its end. Starts can nest, so running_ works as a stack, and
// the entry is read again through back() because a nested push may have moved the vector's
// storage.
void Timeline::Resume(Sequence::Handle h) {
  running_.push_back({h});
  h.resume();
  bool stopped = running_.back().stopped;
  running_.pop_back();
  // A coroutine cannot be destroyed while it executes, so one stopped meanwhile is destroyed here,
  // once it has suspended or finished.
  if (h.done() || stopped) h.destroy();
}

void Timeline::Queue(Kind kind, Sequence::Handle h, double seconds) {
  // An item for a stopped sequence would leave its handle in the queue after Resume has destroyed
  // the coroutine.
  for (const Running& r : running_)
    if (r.handle == h && r.stopped) return;  // destroyed by Resume once it returns
  Item item{kind, h.promise().owner};
  item.queuedFrame = frame_;
  item.due = gameTime_ + seconds;
  item.sequence = h;
  items_.push_back(std::move(item));
}

// Leaves call and apply in place, since a callback may be cancelling the very item that is running
// it. The entry itself stays until Compact.
void Timeline::Kill(Item& item) {
  if (item.dead) return;
  item.dead = true;
  if (item.sequence) item.sequence.destroy();
  item.sequence = {};
}

void Timeline::StopSequences(const void* owner) {
  for (Item& item : items_)
    if (item.owner == owner && item.sequence) Kill(item);
  // A sequence may stop its own owner; it then runs on to its next wait and ends there.
  for (Running& r : running_)
    if (r.handle.promise().owner == owner) r.stopped = true;
}

void Timeline::Repeat(const void* owner, std::string name, double delay, double interval, std::function<void()> call) {
  Item item{Kind::Repeat, owner};
  item.queuedFrame = frame_;
  item.due = gameTime_ + std::max(0.0, delay);
  item.interval = interval;
  item.name = std::move(name);
  item.call = std::move(call);
  items_.push_back(std::move(item));
}

void Timeline::CancelRepeating(const void* owner) {
  for (Item& item : items_)
    if (item.owner == owner && item.kind == Kind::Repeat) Kill(item);
}

void Timeline::CancelRepeating(const void* owner, const std::string& name) {
  for (Item& item : items_)
    if (item.owner == owner && item.kind == Kind::Repeat && item.name == name) Kill(item);
}

bool Timeline::IsRepeating(const void* owner, const std::string& name) const {
  return std::any_of(items_.begin(), items_.end(), [&](const Item& item) {
    return !item.dead && item.owner == owner && item.kind == Kind::Repeat && item.name == name;
  });
}

void Timeline::After(const void* owner, double delay, std::function<void()> step) {
  Delay(owner, delay, false, std::move(step));
}

void Timeline::AfterUnscaled(const void* owner, double delay, std::function<void()> step) {
  Delay(owner, delay, true, std::move(step));
}

void Timeline::Delay(const void* owner, double delay, bool unscaled, std::function<void()> step) {
  Item item{Kind::After, owner};
  item.queuedFrame = frame_;
  item.unscaled = unscaled;
  item.due = (unscaled ? unscaledTime_ : gameTime_) + std::max(0.0, delay);
  item.call = std::move(step);
  items_.push_back(std::move(item));
}

void Timeline::Tween(ScreenObject& object, int property, double duration, TweenOptions options,
                     std::function<void(double)> apply) {
  // The replaced tween's done is not called. The caller has already read the start value, so the
  // new tween sets out from wherever the old one had got to.
  for (Item& item : items_)
    if (item.kind == Kind::Tween && item.object == &object && item.property == property) Kill(item);
  // The object is the owner because apply holds a reference to it: CancelOwner with the object
  // must come before the object goes.
  Item item{Kind::Tween, &object};
  item.queuedFrame = frame_;
  item.object = &object;
  item.alsoOwner = options.owner;
  item.property = property;
  item.ease = options.ease;
  item.unscaled = options.unscaled;
  item.apply = std::move(apply);
  item.duration = duration;
  item.call = std::move(options.done);
  items_.push_back(std::move(item));
}

void Timeline::TweenPosition(ScreenObject& object, Vec2 to, double duration, TweenOptions options) {
  Vec2 from = object.position;
  Tween(object, kPosition, duration, std::move(options), [&object, from, to](double f) {
    object.position = f >= 1 ? to : Vec2{Lerp(from.x, to.x, f), Lerp(from.y, to.y, f)};
  });
}

void Timeline::TweenScale(ScreenObject& object, float to, double duration, TweenOptions options) {
  float from = object.scale;
  Tween(object, kScale, duration, std::move(options),
        [&object, from, to](double f) { object.scale = f >= 1 ? to : Lerp(from, to, f); });
}

void Timeline::TweenOpacity(ScreenObject& object, float to, double duration, TweenOptions options) {
  if (!object.panel) object.panel.emplace();
  float from = object.panel->opacity;
  Tween(object, kOpacity, duration, std::move(options), [&object, from, to](double f) {
    if (object.panel) object.panel->opacity = f >= 1 ? to : Lerp(from, to, f);
  });
}

void Timeline::TweenColor(ScreenObject& object, Color to, double duration, TweenOptions options) {
  // With no picture yet, from equals to, so a picture added midway takes the target colour at the
  // next step.
  Color from = object.picture ? object.picture->color : to;
  Tween(object, kColor, duration, std::move(options), [&object, from, to](double f) {
    if (!object.picture) return;
    object.picture->color = f >= 1 ? to
                                   : Color{Lerp(from.r, to.r, f), Lerp(from.g, to.g, f), Lerp(from.b, to.b, f),
                                           Lerp(from.a, to.a, f)};
  });
}

void Timeline::TweenLocalX(ScreenObject& object, float x, double duration, std::function<void()> done) {
  float from = object.position.x;
  Tween(object, kLocalX, duration, {Ease::Out, false, nullptr, std::move(done)},
        [&object, from, x](double f) { object.position.x = f >= 1 ? x : Lerp(from, x, f); });
}

void Timeline::StopTweens(const ScreenObject& object) {
  for (Item& item : items_)
    if (item.kind == Kind::Tween && item.object == &object) Kill(item);
}

bool Timeline::Animating() const {
  return std::any_of(items_.begin(), items_.end(), [](const Item& item) {
    return !item.dead && (item.kind == Kind::Tween || item.kind == Kind::NextFrame || item.kind == Kind::EndOfFrame);
  });
}

double Timeline::SecondsUntilDue() const {
  double soonest = 1e9;
  for (const Item& item : items_) {
    if (item.dead || (item.kind != Kind::Seconds && item.kind != Kind::After && item.kind != Kind::Repeat)) continue;
    // Game seconds become real ones: 1 s of game time left at scale 0.5 is 2 s away. Scaled items
    // are skipped while time is held, which also avoids dividing by 0.
    if (item.unscaled)
      soonest = std::min(soonest, std::max(0.0, item.due - unscaledTime_));
    else if (scale_ > 0)
      soonest = std::min(soonest, std::max(0.0, (item.due - gameTime_) / scale_));
  }
  return soonest;
}

void Timeline::CancelOwner(const void* owner) {
  for (Item& item : items_)
    if (item.owner == owner || (item.kind == Kind::Tween && item.alsoOwner == owner)) Kill(item);
  for (Running& r : running_)
    if (r.handle.promise().owner == owner) r.stopped = true;
}

bool Timeline::Due(const Item& item) const {
  return (item.unscaled ? unscaledTime_ : gameTime_) + kTimeSlack >= item.due;
}

void Timeline::RunDeferred() {
  const bool held = scale_ == 0;
  // Items queued while this runs (index >= n) wait for a later frame. A deque
  // keeps references valid while calls append to it.
  const size_t n = items_.size();
  for (size_t i = 0; i < n; ++i) {
    Item& item = items_[i];
    if (item.dead) continue;
    switch (item.kind) {
      case Kind::NextFrame:
      case Kind::Seconds: {
        bool ready = item.kind == Kind::NextFrame ? item.queuedFrame < frame_ : !held && Due(item);
        if (!ready) break;
        // The handle leaves the item first, so that a cancel during the resume cannot destroy a
        // coroutine that is executing.
        Sequence::Handle h = std::exchange(item.sequence, {});
        item.dead = true;
        Resume(h);
        break;
      }
      case Kind::After:
        if ((held && !item.unscaled) || !Due(item)) break;
        item.dead = true;
        item.call();
        break;
      case Kind::Repeat:
        if (held || !Due(item)) break;
        // Counts from the scheduled time, not from now: with due at 1.0, interval 0.5 and the
        // clock at 2.2, it runs now and in the next two frames, for 1.5 and 2.0, and has then
        // caught up. An interval of 0 or less runs in every frame while time is not held.
        item.due += item.interval > 0 ? item.interval : 0;
        item.call();
        break;
      case Kind::Tween: {
        if ((held && !item.unscaled) || item.queuedFrame == frame_) break;
        item.elapsed += item.unscaled ? unscaledDeltaTime_ : deltaTime_;
        // A duration of 0 or less completes on the first step without a division; otherwise 0.25 s
        // of 0.5 s gives t = 0.5, and an overshoot is cut to 1.
        double t = item.duration <= 0 ? 1 : std::min(1.0, item.elapsed / item.duration);
        item.apply(t >= 1 ? 1.0 : Eased(item.ease, t));
        if (t >= 1) {
          item.dead = true;
          if (item.call) item.call();
        }
        break;
      }
      case Kind::EndOfFrame: break;
    }
  }
}

void Timeline::RunEndOfFrame() {
  // A sequence that waits for the frame's end again lands at index n or later and resumes in the
  // next frame, so this loop ends.
  const size_t n = items_.size();
  for (size_t i = 0; i < n; ++i) {
    Item& item = items_[i];
    if (item.dead || item.kind != Kind::EndOfFrame) continue;
    Sequence::Handle h = std::exchange(item.sequence, {});
    item.dead = true;
    Resume(h);
  }
}

void Timeline::Compact() {
  items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Item& item) { return item.dead; }), items_.end());
}

}  // namespace platform
