// The timing rules the game relies on: what the time scale holds, when
// repeating calls, sequences and animations run.
#include "platform/timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen_object.h"

namespace platform {
namespace {

// As a float this is slightly more than a sixtieth, so 60 frames add up to just over one second
// and not just under.
constexpr float kFrame = 1.0f / 60;

// Sequences are plain functions: a coroutine lambda's captures die with the
// lambda, before the sequence resumes.
Sequence CountFrames(int* n) {
  for (;;) {
    co_await NextFrame{};
    ++*n;
  }
}

Sequence CountAfter(double seconds, int* n) {
  co_await WaitSeconds{seconds};
  ++*n;
}

Sequence Steps(std::vector<std::string>* log) {
  log->push_back("start");
  co_await NextFrame{};
  log->push_back("next frame");
  co_await EndOfFrame{};
  log->push_back("end of that frame");
  co_await EndOfFrame{};
  log->push_back("end of the frame after");
}

// Lives inside a sequence as a local, so its destructor shows when the suspended sequence is
// really destroyed.
struct Flag {
  bool* set;
  ~Flag() { *set = true; }
};

Sequence EveryTenthSecond(int* steps, bool* destroyed) {
  Flag flag{destroyed};
  for (;;) {
    ++*steps;
    co_await WaitSeconds{0.1};
  }
}

// Stops itself while it is running. The timeline cannot destroy it in the middle of a step, so it
// goes on to its next wait and the second increment is never reached.
Sequence StopsItsOwner(Timeline* t, const void* owner, int* steps) {
  ++*steps;
  t->StopSequences(owner);
  co_await NextFrame{};
  ++*steps;
}

class TimelineTest : public ::testing::Test {
 protected:
  // One frame as the runtime runs it: the objects' steps come between these.
  void Frame(float dt = kFrame) {
    t.BeginFrame(dt);
    t.RunDeferred();
    t.RunEndOfFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  Timeline t;
  int owner = 0;  // any address serves as an owner
  std::vector<std::string> log;
};

TEST_F(TimelineTest, RepeatingCallRunsAtZeroAndThenEverySecond) {
  int calls = 0;
  t.BeginFrame(kFrame);
  t.Repeat(&owner, "AddTime", 0, 1, [&] { ++calls; });
  t.RunDeferred();  // set up during the frame's steps: due in this frame
  t.RunEndOfFrame();
  EXPECT_EQ(calls, 1);
  // These 59 frames end one short of a second after the first call, so the count must not move
  // yet.
  Frames(59);
  EXPECT_EQ(calls, 1);
  Frame();  // 60 frames = 1 s after the first call
  EXPECT_EQ(calls, 2);
  Frames(60);
  EXPECT_EQ(calls, 3);
  // Seven more seconds bring seven more calls: 3 + 7 = 10.
  Frames(60 * 7);
  EXPECT_EQ(calls, 10);
}

TEST_F(TimelineTest, TimeScaleZeroHoldsTimedWorkButNotFrameSteps) {
  int repeats = 0, delayed = 0, frameSteps = 0, secondsSteps = 0;
  t.Repeat(&owner, "AddTime", 0, 1, [&] { ++repeats; });
  t.After(&owner, 0.5, [&] { ++delayed; });
  t.Start(&owner, CountFrames(&frameSteps));
  t.Start(&owner, CountAfter(0.25, &secondsSteps));
  t.SetTimeScale(0);
  // Game time does not move at scale zero, so even the repeating call with no delay stays held,
  // while the sequence waiting on NextFrame resumes in all 600 frames.
  Frames(600);
  EXPECT_EQ(repeats, 0);
  EXPECT_EQ(delayed, 0);
  EXPECT_EQ(secondsSteps, 0);
  EXPECT_EQ(frameSteps, 600);
  EXPECT_EQ(t.DeltaTime(), 0);
  EXPECT_FLOAT_EQ(t.UnscaledDeltaTime(), kFrame);
  EXPECT_EQ(t.GameTime(), 0);

  t.SetTimeScale(1);
  Frame();
  EXPECT_EQ(repeats, 1);
  // With the single frame before, 16 frames have passed, about 0.27 s: beyond the 0.25 s wait but
  // short of the 0.5 s delay. The next 15 make 31 frames, about 0.52 s.
  Frames(15);  // 0.25 s
  EXPECT_EQ(secondsSteps, 1);
  EXPECT_EQ(delayed, 0);
  Frames(15);
  EXPECT_EQ(delayed, 1);
  // 600 held frames and 1 + 15 + 15 running ones.
  EXPECT_EQ(frameSteps, 631);
}

TEST_F(TimelineTest, SequenceRunsAtOnceThenNextFrameThenEndOfFrame) {
  t.BeginFrame(kFrame);
  // Start runs the body up to its first wait before it returns. Because that wait is made during
  // this frame, the rest of the frame must not resume it.
  t.Start(&owner, Steps(&log));
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  t.RunDeferred();
  t.RunEndOfFrame();
  EXPECT_EQ(log.size(), 1u);
  t.BeginFrame(kFrame);
  t.RunDeferred();
  EXPECT_EQ(log.back(), "next frame");
  // The first EndOfFrame wait began earlier in this frame and is met by it. The second begins
  // while the end of the frame is being run, so it has to last until the following frame.
  t.RunEndOfFrame();
  EXPECT_EQ(log.back(), "end of that frame");
  Frame();
  EXPECT_EQ(log.back(), "end of the frame after");
}

TEST_F(TimelineTest, CancellingStopsOnlyThatOwnersWork) {
  int mine = 0, other = 0, otherOwner = 0;
  t.Repeat(&owner, "AddTime", 0, 1, [&] { ++mine; });
  // Both calls carry the same name, so only the owner's address tells them apart.
  t.Repeat(&otherOwner, "AddTime", 0, 1, [&] { ++other; });
  Frame();
  EXPECT_TRUE(t.IsRepeating(&owner, "AddTime"));
  t.CancelRepeating(&owner);
  EXPECT_FALSE(t.IsRepeating(&owner, "AddTime"));
  // Two seconds add two calls to the first one of the other owner, making 3.
  Frames(120);
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(other, 3);
}

TEST_F(TimelineTest, ARepeatingCallMayCancelItself) {
  int calls = 0;
  t.Repeat(&owner, "Tick", 0, 0.1, [&] {
    // The cancel comes from inside the call being run, so the timeline must cope with losing an
    // entry while it is executing it.
    if (++calls == 3) t.CancelRepeating(&owner, "Tick");
  });
  Frames(120);
  EXPECT_EQ(calls, 3);
}

TEST_F(TimelineTest, StoppedSequenceIsDestroyedAtItsWait) {
  int steps = 0;
  bool destroyed = false;
  t.Start(&owner, EveryTenthSecond(&steps, &destroyed));
  // The first step runs inside Start, and 12 frames are 0.2 s, which adds two more waits of 0.1 s:
  // 3 steps.
  Frames(12);
  EXPECT_EQ(steps, 3);
  t.StopSequences(&owner);
  // Destruction happens within StopSequences itself, with no further frame needed.
  EXPECT_TRUE(destroyed);
  Frames(60);
  EXPECT_EQ(steps, 3);
}

TEST_F(TimelineTest, SequenceStoppingItsOwnerEndsAtItsNextWait) {
  int steps = 0;
  t.Start(&owner, StopsItsOwner(&t, &owner, &steps));
  Frames(3);
  EXPECT_EQ(steps, 1);
}

TEST_F(TimelineTest, TweenReachesItsTargetAndCompletesOnce) {
  ScreenObject page("page");
  page.position.x = 800;
  int done = 0;
  t.TweenLocalX(page, 0, 0.1, [&] { ++done; });
  Frame();
  EXPECT_LT(page.position.x, 800);
  EXPECT_GT(page.position.x, 0);
  // Six frames in all cover the 0.1 s. The position must then equal the target exactly, not merely
  // come near it.
  Frames(5);
  EXPECT_EQ(page.position.x, 0);
  EXPECT_EQ(done, 1);
  Frames(60);
  EXPECT_EQ(done, 1);
}

TEST_F(TimelineTest, TweenIsHeldWhileTheTimeScaleIsZero) {
  ScreenObject page("page");
  int done = 0;
  t.TweenLocalX(page, -800, 0.1, [&] { ++done; });
  t.SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(page.position.x, 0);
  EXPECT_EQ(done, 0);
  t.SetTimeScale(1);
  // One frame more than the six that 0.1 s takes.
  Frames(7);
  EXPECT_EQ(page.position.x, -800);
  EXPECT_EQ(done, 1);
}

TEST_F(TimelineTest, CancelOwnerDropsAnObjectsTween) {
  ScreenObject page("page");
  int done = 0;
  t.TweenLocalX(page, 100, 0.1, [&] { ++done; });
  Frame();
  // The tween was given no owner of its own, so the address of the object it moves serves as one.
  t.CancelOwner(&page);
  Frames(30);
  EXPECT_EQ(done, 0);
  EXPECT_LT(page.position.x, 100);
}

// Each property, halfway through a linear tween of 0.5 s and at its end.
TEST_F(TimelineTest, EveryPropertyTweensToItsTargetWithItsEase) {
  ScreenObject o("o");
  o.picture.emplace();
  o.picture->color = {0, 0, 0, 1};
  int done = 0;
  // The four tweens below share these options, so each adds one to done at its end, giving 4.
  const TweenOptions linear{Ease::Linear, false, nullptr, [&] { ++done; }};
  t.TweenPosition(o, {100, -200}, 0.5, linear);
  t.TweenScale(o, 3, 0.5, linear);
  t.TweenOpacity(o, 0, 0.5, linear);  // adds the panel
  t.TweenColor(o, {1, 0.5f, 0, 0}, 0.5, linear);
  ASSERT_TRUE(o.panel);
  EXPECT_TRUE(t.Animating());
  Frames(15);  // 15 steps of the 30 (made between frames, the tweens step from the next one)
  EXPECT_NEAR(o.position.x, 50, 1e-3);
  EXPECT_NEAR(o.position.y, -100, 1e-3);
  EXPECT_NEAR(o.scale, 2, 1e-3);
  EXPECT_NEAR(o.panel->opacity, 0.5, 1e-3);
  EXPECT_NEAR(o.picture->color.r, 0.5, 1e-3);
  EXPECT_NEAR(o.picture->color.a, 0.5, 1e-3);
  Frames(15);
  EXPECT_EQ(o.position, (Vec2{100, -200}));
  EXPECT_EQ(o.scale, 3);
  EXPECT_EQ(o.panel->opacity, 0);
  EXPECT_EQ(o.picture->color, (Color{1, 0.5f, 0, 0}));
  EXPECT_EQ(done, 4);
  EXPECT_FALSE(t.Animating());

  // These values fit quadratic curves: In gives 0.5 * 0.5 = 0.25, Out gives 1 - 0.25 = 0.75, and
  // InOut at a quarter gives 2 * 0.25 * 0.25 = 0.125.
  const std::pair<Ease, double> halfway[] = {{Ease::Linear, 0.5}, {Ease::In, 0.25}, {Ease::Out, 0.75}, {Ease::InOut, 0.5}};
  for (auto [ease, fraction] : halfway) EXPECT_DOUBLE_EQ(Eased(ease, 0.5), fraction);
  EXPECT_DOUBLE_EQ(Eased(Ease::InOut, 0.25), 0.125);
}

TEST_F(TimelineTest, AnUnscaledTweenRunsWhileGameTimeIsHeld) {
  ScreenObject popup("popup"), board("board");
  t.SetTimeScale(0);
  t.TweenScale(popup, 2, 0.1, {Ease::Out, true});
  t.TweenScale(board, 2, 0.1);
  Frames(8);
  EXPECT_EQ(popup.scale, 2);
  EXPECT_EQ(board.scale, 1);
}

TEST_F(TimelineTest, ANewTweenOfAPropertyReplacesTheRunningOneAndOwnersCancel) {
  ScreenObject o("o");
  int first = 0, second = 0, other = 0;
  int tweenOwner = 0;
  t.TweenPosition(o, {100, 0}, 0.5, {Ease::Linear, false, nullptr, [&] { ++first; }});
  t.TweenScale(o, 2, 0.5, {Ease::Linear, false, &tweenOwner, [&] { ++other; }});
  Frames(10);
  // Takes over the position after 10 of the first tween's 30 frames. The replaced tween must never
  // report completion, even once its own 0.5 s would have passed.
  t.TweenPosition(o, {0, 100}, 0.1, {Ease::Linear, false, nullptr, [&] { ++second; }});
  t.CancelOwner(&tweenOwner);
  // A cancelled tween leaves the property where it stood, here about a third of the way from 1 to
  // 2, and neither finishes nor goes back.
  const float scale = o.scale;
  Frames(40);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(o.position, (Vec2{0, 100}));
  EXPECT_EQ(o.scale, scale);
  t.TweenScale(o, 5, 1);
  t.StopTweens(o);
  Frames(70);
  EXPECT_EQ(o.scale, scale);
}

TEST_F(TimelineTest, TheNextDueItemIsReportedInUnscaledSeconds) {
  // With nothing waiting, the answer is a very large number of seconds.
  EXPECT_GT(t.SecondsUntilDue(), 1e6);
  t.After(nullptr, 2, [] {});
  t.SetTimeScale(0.5);
  // Two game seconds at half speed take four real ones. At scale zero they would never pass, so
  // the item stops counting as due.
  EXPECT_NEAR(t.SecondsUntilDue(), 4, 1e-9);
  t.SetTimeScale(0);
  EXPECT_GT(t.SecondsUntilDue(), 1e6);
  // An unscaled step is due whatever the scale.
  t.AfterUnscaled(nullptr, 3, [] {});
  EXPECT_NEAR(t.SecondsUntilDue(), 3, 1e-9);
}

TEST_F(TimelineTest, AnUnscaledDelayedStepRunsWhileGameTimeIsHeld) {
  int held = 0, scaled = 0;
  t.SetTimeScale(0);
  t.AfterUnscaled(&owner, 0.5, [&] { ++held; });
  t.After(&owner, 0.5, [&] { ++scaled; });
  Frames(29);
  EXPECT_EQ(held, 0);
  Frame();  // 30 frames: half a second
  EXPECT_EQ(held, 1);
  Frames(60);
  EXPECT_EQ(held, 1);
  EXPECT_EQ(scaled, 0);
  t.AfterUnscaled(&owner, 0.1, [&] { ++held; });
  // Cancelling by owner covers unscaled steps as well as scaled ones, so the step just added never
  // runs.
  t.CancelOwner(&owner);
  Frames(60);
  EXPECT_EQ(held, 1);
}

}  // namespace
}  // namespace platform
