// Work on worker threads: every job runs, results come back on the main
// thread in a later frame and only to owners still there, and the headless
// driver's frames wait for the work so that game time keeps to the frames.
#include "platform/background_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "fake_backend.h"
#include "platform/runtime.h"
#include "test_assets.h"

namespace platform {
namespace {

TEST(BackgroundWorkTest, EveryPostedJobRunsBeforeWaitIdleReturns) {
  BackgroundWork work(3);
  EXPECT_TRUE(work.Idle());
  std::atomic<int> done{0};
  for (int i = 0; i < 200; ++i)
    work.Post([&done] {
      std::this_thread::sleep_for(std::chrono::microseconds(50));
      ++done;
    });
  work.WaitIdle();
  EXPECT_EQ(done, 200);
  EXPECT_TRUE(work.Idle());
}

// The threads start with the first job, whichever thread posts it: jobs
// posted from several threads at once, onto a pool not yet started, all run.
TEST(BackgroundWorkTest, JobsPostedFromSeveralThreadsBeforeThePoolStartedAllRun) {
  BackgroundWork work(2);
  work.WaitIdle();  // nothing posted yet: returns at once
  std::atomic<int> done{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> posters;
  for (int p = 0; p < 4; ++p)
    posters.emplace_back([&] {
      while (!go) std::this_thread::yield();
      for (int i = 0; i < 50; ++i) work.Post([&done] { ++done; });
    });
  go = true;
  for (std::thread& t : posters) t.join();
  work.WaitIdle();
  EXPECT_EQ(done, 200);
}

// Asks for a slow sum on its first frame and notes the frame it arrives in.
class Thinker : public Controller {
 public:
  long long arrivedInFrame = -1;
  int sum = 0;
  void OnFirstFrame() override {
    Rt().Work().Run(
        this,
        [] {
          std::this_thread::sleep_for(std::chrono::milliseconds(30));
          return 42;
        },
        [this](int s) {
          sum = s;
          arrivedInFrame = Rt().Time().FrameCount();
        });
  }
};

// Asks for a result on its first frame; what arrives is counted apart from
// the object, so that a delivery to a destroyed one shows.
class Courier : public Controller {
 public:
  static inline int delivered = 0;
  void OnFirstFrame() override {
    Rt().Work().Run(this, [] { return 1; }, [](int n) { delivered += n; });
  }
};

class BackgroundRuntimeTest : public ::testing::Test {
 protected:
  BackgroundRuntimeTest() {
    registry.Add<Thinker>("Thinker");
    registry.Add<Courier>("Courier");
    folders.WriteScreenSet(0, R"({"objects": [{"name": "A", "controllers": [{"type": "Thinker"}]}]})");
    folders.WriteScreenSet(1, R"({"objects": [{"name": "C", "controllers": [{"type": "Courier"}]},
                                              {"name": "D", "controllers": [{"type": "Courier"}]}]})");
    Courier::delivered = 0;
  }
  Runtime& Start(bool wait) {
    RuntimeOptions options{folders.assets(), folders.data(), true};
    options.waitForBackgroundWork = wait;
    runtime = std::make_unique<Runtime>(backend, registry, options);
    runtime->LoadScreenSet(0);
    return *runtime;
  }
  testing::TestFolders folders;
  testing::FakeBackend backend;
  Registry registry;
  std::unique_ptr<Runtime> runtime;
};

TEST_F(BackgroundRuntimeTest, HeadlessFramesWaitSoTheResultArrivesInTheNextFrame) {
  Runtime& rt = Start(true);
  Thinker& t = *rt.Find("A")->Get<Thinker>();
  rt.RunFrame(1.0f / 60, {});
  EXPECT_TRUE(rt.Work().Idle());  // the frame waited for the work
  EXPECT_EQ(t.arrivedInFrame, -1);
  rt.RunFrame(1.0f / 60, {});
  EXPECT_EQ(t.arrivedInFrame, 2);
  EXPECT_EQ(t.sum, 42);
  EXPECT_NEAR(rt.Time().GameTime(), 2.0 / 60, 1e-6);  // float frame durations
}

TEST_F(BackgroundRuntimeTest, WindowFramesGoOnWhileTheWorkRuns) {
  Runtime& rt = Start(false);
  Thinker& t = *rt.Find("A")->Get<Thinker>();
  rt.RunFrame(1.0f / 60, {});
  EXPECT_FALSE(rt.Work().Idle());
  long long frames = 1;
  while (t.arrivedInFrame < 0) {
    rt.RunFrame(1.0f / 60, {});
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GT(frames, 2);
  EXPECT_EQ(t.arrivedInFrame, frames);
}

TEST_F(BackgroundRuntimeTest, ResultOfADestroyedOwnerIsDropped) {
  Runtime& rt = Start(true);
  rt.LoadScreenSet(1);
  rt.RunFrame(1.0f / 60, {});  // both ask, and the frame waits for the work
  rt.Destroy(*rt.Find("C"));
  rt.RunFrame(1.0f / 60, {});
  EXPECT_EQ(Courier::delivered, 1);  // D's result only
  EXPECT_TRUE(rt.Work().Idle());
  EXPECT_FALSE(rt.Work().HasDeliveries());
}

TEST_F(BackgroundRuntimeTest, AFailureOfTheWorkIsRethrownOnTheMainThread) {
  Runtime& rt = Start(true);
  bool delivered = false;
  rt.Work().Run(
      nullptr, []() -> int { throw std::runtime_error("no move"); }, [&](int) { delivered = true; });
  rt.RunFrame(1.0f / 60, {});
  EXPECT_THROW(rt.RunFrame(1.0f / 60, {}), std::runtime_error);
  EXPECT_FALSE(delivered);
  rt.Work().Run(nullptr, [] { return 1; }, [&](int) { delivered = true; });
  rt.RunFrame(1.0f / 60, {});
  rt.RunFrame(1.0f / 60, {});
  EXPECT_TRUE(delivered);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST_F(BackgroundRuntimeTest, TheWindowMayIdleOnlyWhenNothingIsPending) {
  folders.WriteScreenSet(1, R"({"objects": [{"name": "Still", "size": [10, 10], "picture": {}}]})");
  Runtime& rt = Start(false);
  rt.LoadScreenSet(1);
  rt.RunFrame(1.0f / 60, {});
  EXPECT_GT(rt.SecondsUntilBusy(), 1e6);  // nothing waits
  rt.Time().After(nullptr, 0.5, [] {});
  EXPECT_NEAR(rt.SecondsUntilBusy(), 0.5, 1e-6);
  ScreenObject& still = *rt.Find("Still");
  rt.Time().TweenScale(still, 2, 0.1);
  EXPECT_EQ(rt.SecondsUntilBusy(), 0);
  rt.Time().StopTweens(still);
  EXPECT_NEAR(rt.SecondsUntilBusy(), 0.5, 1e-6);

  InputFrame touch;
  touch.touches.push_back({0, TouchPhase::Stationary, 5, 5});  // a finger held down
  rt.RunFrame(1.0f / 60, touch);
  EXPECT_EQ(rt.SecondsUntilBusy(), 0);
  rt.RunFrame(1.0f / 60, {});
  std::atomic<bool> release{false};
  rt.Work().Post([&release] {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  EXPECT_EQ(rt.SecondsUntilBusy(), 0);
  release = true;
  rt.Work().WaitIdle();
}

}  // namespace
}  // namespace platform
