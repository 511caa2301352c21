#include "platform/timeline.h"

#include <algorithm>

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

Timeline::~Timeline() { CancelAll(); }

void Timeline::CancelAll() {
  for (Item& item : items_) Kill(item);
  for (Running& r : running_) r.stopped = true;
}

void Timeline::BeginFrame(float dt) {
  Compact();
  ++frame_;
  unscaledDeltaTime_ = dt;
  deltaTime_ = dt * scale_;
  gameTime_ += deltaTime_;
}

void Timeline::Start(const void* owner, Sequence sequence) {
  Sequence::Handle h = sequence.Release();
  h.promise().timeline = this;
  h.promise().owner = owner;
  Resume(h);
}

void Timeline::Resume(Sequence::Handle h) {
  running_.push_back({h});
  h.resume();
  bool stopped = running_.back().stopped;
  running_.pop_back();
  if (h.done() || stopped) h.destroy();
}

void Timeline::Queue(Kind kind, Sequence::Handle h, double seconds) {
  for (const Running& r : running_)
    if (r.handle == h && r.stopped) return;  // destroyed by Resume once it returns
  Item item{kind, h.promise().owner};
  item.queuedFrame = frame_;
  item.due = gameTime_ + seconds;
  item.sequence = h;
  items_.push_back(std::move(item));
}

void Timeline::Kill(Item& item) {
  if (item.dead) return;
  item.dead = true;
  if (item.sequence) item.sequence.destroy();
  item.sequence = {};
}

void Timeline::StopSequences(const void* owner) {
  for (Item& item : items_)
    if (item.owner == owner && item.sequence) Kill(item);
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
  Item item{Kind::After, owner};
  item.queuedFrame = frame_;
  item.due = gameTime_ + std::max(0.0, delay);
  item.call = std::move(step);
  items_.push_back(std::move(item));
}

void Timeline::TweenLocalX(ScreenObject& object, float x, double duration, std::function<void()> done) {
  Item item{Kind::Tween, &object};
  item.queuedFrame = frame_;
  item.object = &object;
  item.fromX = object.position.x;
  item.toX = x;
  item.duration = duration;
  item.call = std::move(done);
  items_.push_back(std::move(item));
}

void Timeline::CancelOwner(const void* owner) {
  for (Item& item : items_)
    if (item.owner == owner) Kill(item);
  for (Running& r : running_)
    if (r.handle.promise().owner == owner) r.stopped = true;
}

bool Timeline::Due(const Item& item) const { return gameTime_ + kTimeSlack >= item.due; }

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
        Sequence::Handle h = std::exchange(item.sequence, {});
        item.dead = true;
        Resume(h);
        break;
      }
      case Kind::After:
        if (held || !Due(item)) break;
        item.dead = true;
        item.call();
        break;
      case Kind::Repeat:
        if (held || !Due(item)) break;
        item.due += item.interval > 0 ? item.interval : 0;
        item.call();
        break;
      case Kind::Tween: {
        if (held || item.queuedFrame == frame_) break;
        item.elapsed += deltaTime_;
        double t = item.duration <= 0 ? 1 : std::min(1.0, item.elapsed / item.duration);
        double eased = 1 - (1 - t) * (1 - t);
        item.object->position.x = t >= 1 ? item.toX : static_cast<float>(item.fromX + (item.toX - item.fromX) * eased);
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
