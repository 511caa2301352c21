// Interstitial adverts through the whole game: offered at each mode choice
// on the menu and at the end of every match, shown only once loaded, a new
// one requested after each showing, and every request carrying the consent
// answer as "npa".
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/play_game_controller.h"
#include "platform/runtime.h"
#include "recording_advert_client.h"
#include "services/ads_manager.h"
#include "shell/my_scene_manager.h"
#include "shipped_screens.h"

namespace {

using services::AdsManager;
using Calls = std::vector<std::string>;

// The computer's king on h1 is mated by the queen on g2, which the king on
// f3 guards: the computer has no move and the queen takes the king.
constexpr const char* kMatedKing = "0-0-0-5;1-1-1-4;1-2-2-5;";
// Longer than a match's last move stays in view before its popup and advert.
constexpr int kFramesToLoad = 120;

class InterstitialOffersTest : public shell_testing::ShippedScreens {
 protected:
  void SetUp() override {
    ShippedScreens::SetUp();
    client.framesToLoad = kFramesToLoad;
    client.frameNow = [this] { return runtime->Time().FrameCount(); };
    AdsManager::UseClient(&client);
  }
  void TearDown() override {
    ShippedScreens::TearDown();
    AdsManager::UseClient(nullptr);
  }
  // A later start (the consent panel answered before, no answer stored)
  // up to the menu, the interstitial of the start ready.
  void ToMenu() {
    Start().Prefs().SetInt("firstTime", 1);
    ToMenuFromStartUp();
    Frames(kFramesToLoad);
    client.calls.clear();
  }
  void ToMenuFromStartUp() {
    Until([&] { return runtime->CurrentScreenSet() == 1 && Shown("GameName"); });
    shell::MySceneManager::instance->LevelData = {kMatedKing, kMatedKing};
  }
  void Until(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
    ASSERT_TRUE(done());
  }
  // Puzzles opens the map where the screens have one; its first level starts the game.
  const char* PuzzleScreen() const { return runtime->Find("Map") ? "Map" : "Game"; }
  void StartPuzzle() {
    Press("Puzzles");
    if (runtime->Find("Map")) Press("Level1");
  }
  float Opacity(const char* name) const { return runtime->OpacityOf(*runtime->Find(name)); }
  game::PlayGameController& Game() { return *shell::MySceneManager::instance->PlayGameController; }
  // Taps the squares in turn, each after the computer's turn has ended.
  void Play(std::vector<const char*> squares) {
    for (const char* square : squares) {
      Until([&] { return !Game().isThinking; });
      Press(square);
    }
  }

  shell_testing::RecordingClient client;
};

const Calls kShownAndRequested{"interstitial show", "interstitial load npa=1"};

TEST_F(InterstitialOffersTest, EachModeChoiceShowsALoadedInterstitialOnceAndRequestsANewOne) {
  struct Mode {
    const char* button;
    const char* opens;  // null: the puzzle screen
  };
  for (const Mode& mode : {Mode{"OnePlayer", "Difficulty"}, Mode{"TwoPlayers", "Game"}, Mode{"Puzzles", nullptr}}) {
    ToMenu();
    const char* opens = mode.opens ? mode.opens : PuzzleScreen();
    Press(mode.button);
    EXPECT_EQ(client.calls, kShownAndRequested) << mode.button;
    EXPECT_EQ(Opacity(opens), 1) << mode.button;
    EXPECT_EQ(Opacity("Menu"), 0) << mode.button;
  }
}

TEST_F(InterstitialOffersTest, AModeChosenWhileTheNewOneLoadsShowsNothingAndOpensAsUsual) {
  ToMenu();
  Press("OnePlayer");
  ASSERT_EQ(client.calls, kShownAndRequested);
  client.calls.clear();
  Frames(kFramesToLoad - 2);
  Press("AiBack");
  Press("TwoPlayers");
  EXPECT_EQ(Opacity("Game"), 1);
  EXPECT_EQ(Game().CurrentGameMode, game::GameMode::TwoPlayer);
  Press("PauseBtn");
  Press("PauseHome");
  StartPuzzle();
  EXPECT_EQ(Opacity("Game"), 1);
  EXPECT_EQ(Game().CurrentGameMode, game::GameMode::Puzzle);
  EXPECT_EQ(client.calls, Calls{});

  // Once it has loaded, the next choice shows it.
  Frames(2);
  Press("PauseBtn");
  Press("PauseHome");
  Press("OnePlayer");
  EXPECT_EQ(client.calls, kShownAndRequested);
}

TEST_F(InterstitialOffersTest, TheEndOfEveryMatchOffersOneAndOnlyALoadedOneIsShown) {
  ToMenu();
  StartPuzzle();
  Frames(kFramesToLoad);
  client.calls.clear();
  Play({"g2", "h1"});
  EXPECT_EQ(client.calls, Calls{});  // the mate lands first
  Until([&] { return Shown("Win"); });
  EXPECT_EQ(client.calls, kShownAndRequested);

  // The next puzzle ends before the new interstitial has loaded: the win
  // popup comes as usual, without an advert.
  client.calls.clear();
  Press("WinNext");
  Play({"g2", "h1"});
  Until([&] { return Shown("Win"); });
  EXPECT_EQ(client.calls, Calls{});

  // A match between two people, ended by a king taken by hand.
  Press("WinHome");
  Frames(kFramesToLoad);
  Press("TwoPlayers");
  client.calls.clear();
  Frames(kFramesToLoad);
  Play({"f2", "f3", "e7", "e5", "e1", "f2", "d8", "h4", "a2", "a3", "h4", "f2"});
  Until([&] { return Shown("Win"); });
  EXPECT_EQ(client.calls, kShownAndRequested);
}

TEST_F(InterstitialOffersTest, RequestsCarryTheConsentAnswerThroughTheMenuAndAMatch) {
  struct Case {
    const char* what;
    int storedNpa;       // -1: a first start, which asks
    const char* button;  // the answer given on the consent panel
    const char* start;   // the npa of the requests made at start
    const char* later;   // the npa of the requests after the answer
  };
  for (const Case& c : std::vector<Case>{{"consent given", -1, "ButtonPersonalised", "npa=1", "npa=0"},
                                         {"consent refused", -1, "ButtonNotPersonalised", "npa=1", "npa=1"},
                                         {"consent stored", 0, nullptr, "npa=0", "npa=0"},
                                         {"refusal stored", 1, nullptr, "npa=1", "npa=1"}}) {
    runtime.reset();
    std::filesystem::remove_all(data);
    client.calls.clear();
    Start();
    if (c.storedNpa >= 0) {
      runtime->Prefs().SetInt("firstTime", 1);
      runtime->Prefs().SetInt("npa", c.storedNpa);
    }
    Frames(1);
    EXPECT_EQ(client.calls, (Calls{std::string("banner load ") + c.start, "banner show",
                                   std::string("interstitial load ") + c.start}))
        << c.what;
    if (c.button) Press(c.button);
    ToMenuFromStartUp();
    Frames(kFramesToLoad);
    client.calls.clear();
    StartPuzzle();
    Frames(kFramesToLoad);
    Play({"g2", "h1"});
    Until([&] { return Shown("Win"); });
    const std::string later = std::string("interstitial load ") + c.later;
    EXPECT_EQ(client.calls, (Calls{"interstitial show", later, "interstitial show", later})) << c.what;
  }
}

}  // namespace
