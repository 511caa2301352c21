// The timing rules the game relies on: what the time scale holds, when
// repeating calls, sequences and animations run.
#include "platform/timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen_object.h"

namespace platform {
namespace {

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
  Frames(59);
  EXPECT_EQ(calls, 1);
  Frame();  // 60 frames = 1 s after the first call
  EXPECT_EQ(calls, 2);
  Frames(60);
  EXPECT_EQ(calls, 3);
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
  Frames(15);  // 0.25 s
  EXPECT_EQ(secondsSteps, 1);
  EXPECT_EQ(delayed, 0);
  Frames(15);
  EXPECT_EQ(delayed, 1);
  EXPECT_EQ(frameSteps, 631);
}

TEST_F(TimelineTest, SequenceRunsAtOnceThenNextFrameThenEndOfFrame) {
  t.BeginFrame(kFrame);
  t.Start(&owner, Steps(&log));
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  t.RunDeferred();
  t.RunEndOfFrame();
  EXPECT_EQ(log.size(), 1u);
  t.BeginFrame(kFrame);
  t.RunDeferred();
  EXPECT_EQ(log.back(), "next frame");
  t.RunEndOfFrame();
  EXPECT_EQ(log.back(), "end of that frame");
  Frame();
  EXPECT_EQ(log.back(), "end of the frame after");
}

TEST_F(TimelineTest, CancellingStopsOnlyThatOwnersWork) {
  int mine = 0, other = 0, otherOwner = 0;
  t.Repeat(&owner, "AddTime", 0, 1, [&] { ++mine; });
  t.Repeat(&otherOwner, "AddTime", 0, 1, [&] { ++other; });
  Frame();
  EXPECT_TRUE(t.IsRepeating(&owner, "AddTime"));
  t.CancelRepeating(&owner);
  EXPECT_FALSE(t.IsRepeating(&owner, "AddTime"));
  Frames(120);
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(other, 3);
}

TEST_F(TimelineTest, ARepeatingCallMayCancelItself) {
  int calls = 0;
  t.Repeat(&owner, "Tick", 0, 0.1, [&] {
    if (++calls == 3) t.CancelRepeating(&owner, "Tick");
  });
  Frames(120);
  EXPECT_EQ(calls, 3);
}

TEST_F(TimelineTest, StoppedSequenceIsDestroyedAtItsWait) {
  int steps = 0;
  bool destroyed = false;
  t.Start(&owner, EveryTenthSecond(&steps, &destroyed));
  Frames(12);
  EXPECT_EQ(steps, 3);
  t.StopSequences(&owner);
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
  Frames(7);
  EXPECT_EQ(page.position.x, -800);
  EXPECT_EQ(done, 1);
}

TEST_F(TimelineTest, CancelOwnerDropsAnObjectsTween) {
  ScreenObject page("page");
  int done = 0;
  t.TweenLocalX(page, 100, 0.1, [&] { ++done; });
  Frame();
  t.CancelOwner(&page);
  Frames(30);
  EXPECT_EQ(done, 0);
  EXPECT_LT(page.position.x, 100);
}

}  // namespace
}  // namespace platform
