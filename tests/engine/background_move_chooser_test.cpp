// The move chosen on a worker thread: the same choice as on the calling
// thread, handed over once by Poll, the busy flag for the whole run, and a
// discarded search that never delivers.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "engine/background_move_chooser.h"
#include "engine_fixture.h"

namespace engine_test {
namespace {

constexpr std::string_view Middlegame = "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1/";

// Waits without a time limit, so a search that never delivers hangs the test. The flag must still
// be set after each empty Poll, since it may drop only when the choice is handed over.
MoveChoice PollUntilDone(BackgroundMoveChooser& chooser) {
  for (;;) {
    if (std::optional<MoveChoice> c = chooser.Poll()) return *c;
    EXPECT_TRUE(clsChessEngine::isProcessing);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Each case runs with the chooser's own thread and with a job runner that
// stands for a frame loop's worker pool.
class BackgroundChooser : public EngineTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Joins the posted jobs before the base class cleans up, so none still runs at that point.
  // Destroying a thread that is still joinable would also end the whole program.
  void TearDown() override {
    for (std::thread& t : pool_) t.join();
    EngineTest::TearDown();
  }
  JobRunner Runner() {
    // An empty runner makes the chooser use its own thread.
    if (!GetParam()) return {};
    return [this](std::function<void()> job) {
      ++posted_;
      pool_.emplace_back(std::move(job));
    };
  }
  int posted_ = 0;

 private:
  std::vector<std::thread> pool_;
};

INSTANTIATE_TEST_SUITE_P(Runners, BackgroundChooser, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& runner) { return runner.param ? "InjectedRunner" : "OwnThread"; });

TEST_P(BackgroundChooser, HandsOverTheSameChoiceOnce) {
  const BoardState b = Board("r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR/");
  // The direct call on this thread gives the reference that the background choice must equal, in
  // both move and targets.
  std::optional<clsMove> direct = clsMove();
  const PointList targets = clsChessEngine::GenerateMove(b, HistoryOf(b), White, direct, GameDifficulty::Normal);

  BackgroundMoveChooser chooser(Runner());
  EXPECT_EQ(chooser.Ticket(), 0u);
  EXPECT_EQ(chooser.Start(b, HistoryOf(b), White, GameDifficulty::Normal), 1u);
  EXPECT_TRUE(clsChessEngine::isProcessing);
  const MoveChoice c = PollUntilDone(chooser);
  EXPECT_FALSE(clsChessEngine::isProcessing);
  EXPECT_EQ(c.Move, direct);
  EXPECT_EQ(c.Targets, targets);
  EXPECT_EQ(c.Depth, 4);
  // The first successful Poll consumed the choice, so a second one finds nothing.
  EXPECT_FALSE(chooser.Poll());
  EXPECT_EQ(posted_, GetParam() ? 1 : 0);
}

TEST_P(BackgroundChooser, EasyIsCollectedByPollToo) {
  const BoardState b = Board("k5r1/8/8/8/1P6/8/r7/7K/");
  BackgroundMoveChooser chooser(Runner());
  chooser.Start(b, HistoryOf(b), White, GameDifficulty::Easy);
  EXPECT_TRUE(clsChessEngine::isProcessing);
  const MoveChoice c = PollUntilDone(chooser);
  ASSERT_TRUE(c.Move);
  // The rooks on g8 and a2 cover g1, g2 and h2, so the pawn's step is the only legal move and the
  // random choice of the easy level cannot vary.
  EXPECT_EQ(c.Move->ToString(), "B4B5");
  EXPECT_EQ(c.Depth, 0);
  EXPECT_FALSE(clsChessEngine::isProcessing);
}

TEST_P(BackgroundChooser, DiscardedSearchNeverDelivers) {
  const BoardState busy = Board(Middlegame);
  BackgroundMoveChooser chooser(Runner());
  chooser.Start(busy, HistoryOf(busy), White, GameDifficulty::Hard);
  chooser.Discard();
  EXPECT_FALSE(clsChessEngine::isProcessing);
  EXPECT_FALSE(chooser.Poll());

  // A new match's search after a discarded one.
  const BoardState b = Board("6k1/5ppp/8/8/8/8/5PPP/R5K1/");
  const std::uint64_t ticket = chooser.Start(busy, HistoryOf(busy), White, GameDifficulty::Hard);
  // Starting again without Discard replaces the running search and takes the next ticket. A1A8 is
  // impossible on the busy board, where a pawn stands on a3, so a stale result would show.
  EXPECT_EQ(chooser.Start(b, HistoryOf(b), White, GameDifficulty::Normal), ticket + 1);
  const MoveChoice c = PollUntilDone(chooser);
  ASSERT_TRUE(c.Move);
  EXPECT_EQ(c.Move->ToString(), "A1A8");
}

TEST_P(BackgroundChooser, DestroyingStopsTheSearch) {
  const BoardState busy = Board(Middlegame);
  {
    BackgroundMoveChooser chooser(Runner());
    chooser.Start(busy, HistoryOf(busy), White, GameDifficulty::Hard);
  }
  EXPECT_FALSE(clsChessEngine::isProcessing);
}

TEST_P(BackgroundChooser, FailureIsRethrownOnTheMainThread) {
  // Only the king's square is set, so the border cells lack their usual marks and the search
  // throws on the worker.
  BoardState unframed;
  unframed.at(5, 1) = 62;
  BackgroundMoveChooser chooser(Runner());
  chooser.Start(unframed, {}, White, GameDifficulty::Normal);
  // Allows at least ten seconds of polling, so a lost exception fails the test instead of hanging
  // it.
  for (int i = 0; i < 10000; ++i) {
    try {
      if (chooser.Poll()) FAIL() << "a board without its frame gave a move";
    } catch (const std::out_of_range&) {
      EXPECT_FALSE(clsChessEngine::isProcessing);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  FAIL() << "no answer";
}

}  // namespace
}  // namespace engine_test
