// The computer's turn as a player sees it: the reply waits until the
// player's move has landed and a moment more, book replies too, and an
// answer that is late shows that the computer is thinking.
#include <condition_variable>
#include <mutex>

#include "game_screen_fixture.h"

namespace game::testing {
namespace {

using namespace Chess_Usercontrol;

// Kings, and a pawn each on the h-file: off the book, so the search answers.
constexpr const char* kLevel = "1-3-0-5;0-3-7-5;1-0-1-0;0-0-6-0;";
constexpr float kPause = 0.4f;

TEST_F(GameScreenTest, TheReplyWaitsUntilTheMoveHasLandedAndAMomentMore) {
  struct Case {
    const char* name;
    bool book, dragged;
  };
  const Case cases[] = {{"searched", false, false}, {"from the book", true, false}, {"after a drag", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.levels = {kLevel};
    host.difficulty = GameDifficulty::Normal;
    StartMatch(GameMode::Puzzle, true);
    const auto book = clsChessEngine::lineText;
    if (c.book) clsChessEngine::lineText = {BookLine("e1", "d1", "e8d8")};
    if (c.dragged)
      Drag("e1", "d1");
    else
      Move("e1", "d1");
    const std::string moved = game->BoardText->text;
    EXPECT_EQ(moved.substr(moved.size() - 2), " w");
    int frames = 0;
    for (; frames < 20; ++frames) Frames(1);
    EXPECT_EQ(game->BoardText->text, moved);  // the computer to move, and no reply yet
    for (; game->isThinking && frames < 600; ++frames) Frames(1);
    clsChessEngine::lineText = book;
    ASSERT_FALSE(game->isThinking);
    // A dropped piece has landed at once; a tapped one glides there first.
    const float landing = c.dragged ? 0 : game->GlideSeconds;
    EXPECT_GE(frames + 1, static_cast<int>((landing + kPause) * 60));
    EXPECT_EQ(game->CurrentMove.size(), 2u);
    EXPECT_TRUE(runtime->Find("GlidePiece")->shown);  // the reply glides in
    if (c.book) {
      EXPECT_EQ(Code("d8"), 62);
    }
  }
}

TEST_F(GameScreenTest, NoReplyLandsUnderAPopup) {
  host.levels = {kLevel};
  host.difficulty = GameDifficulty::Normal;
  StartMatch(GameMode::Puzzle, true);
  Move("e1", "d1");
  runtime->Time().SetTimeScale(0);  // as a popup does
  Frames(120);
  EXPECT_TRUE(game->isThinking);
  EXPECT_EQ(game->CurrentMove.size(), 1u);
  runtime->Time().SetTimeScale(1);
  FinishComputerTurn();
  EXPECT_EQ(game->CurrentMove.size(), 2u);
}

// Frames that do not wait for the workers, as in the window.
class SlowAnswerTest : public GameScreenTest {
 protected:
  SlowAnswerTest() { waitForBackgroundWork = false; }
};

TEST_F(SlowAnswerTest, ALateAnswerShowsThatTheComputerIsThinking) {
  host.levels = {kLevel};
  host.difficulty = GameDifficulty::Normal;
  StartMatch(GameMode::Puzzle, true);
  const platform::ScreenObject& mark = *runtime->Find("ThinkingMark");
  // Both workers are held, so the search cannot answer until they are let go.
  struct Hold {
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    void Release() {
      const std::lock_guard lock(mutex);
      released = true;
      changed.notify_all();
    }
    ~Hold() { Release(); }
  } hold;
  for (int i = 0; i < 2; ++i)
    runtime->Work().Post([&hold] {
      std::unique_lock lock(hold.mutex);
      hold.changed.wait(lock, [&hold] { return hold.released; });
    });
  Move("e1", "d1");
  Frames(30);  // the move has landed and the pause runs: no sign yet
  EXPECT_TRUE(game->isThinking);
  EXPECT_FALSE(mark.shown);
  Frames(30);
  EXPECT_TRUE(game->isThinking);
  EXPECT_TRUE(mark.shown);
  hold.Release();
  runtime->Work().WaitIdle();
  Frames(2);
  EXPECT_FALSE(game->isThinking);
  EXPECT_FALSE(mark.shown);
  EXPECT_EQ(game->CurrentMove.size(), 2u);
}

}  // namespace
}  // namespace game::testing
