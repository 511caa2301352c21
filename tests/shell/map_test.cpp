// The puzzle map on the shipped main screen set: which page opens, paging
// by swipe and by key with its limits, the level buttons and their flags.
#include "main_set_fixture.h"
#include "game/play_game_controller.h"
#include "shell/level_controller.h"
#include "shell/map_box_controller.h"
#include "shell/map_controller.h"
#include "shell/progress_text.h"

namespace {

using shell::MapController;

// A progress text of `maps` maps of `levels` entries with the first `solved` levels solved.
std::string Progress(int maps, int levels, int solved) {
  std::string text;
  for (int m = 0; m < maps; ++m) {
    text += "*";
    for (int p = 0; p < levels; ++p) {
      const int index = m * levels + p;
      text += index < solved ? "+1-2-1" : index == solved ? "+1-0-0" : "+0-0-0";
    }
  }
  return text;
}

class MapTest : public shell::testing::MainSetTest {
 protected:
  MapController& OpenMap(const std::string& progress = "") {
    StartToMenu([&](platform::Preferences& prefs) {
      if (!progress.empty()) prefs.SetText("USER_DATA", progress);
    });
    Press("Puzzles");
    Frames(31);  // touches are followed half a second after the map opens
    return *App().MapController;
  }
  // Runs the slide to its end.
  void Settle() { Frames(12); }
  std::string MapShown() { return Object("Level" + std::to_string((App().MapController->_currentLevel - 1) * 20 + 1)).Parent()->Find("MapNumberText")->text->text; }
  int ShownButtons(const shell::MapBoxController& box) {
    int n = 0;
    for (shell::LevelController* button : box.CurrentLevelList) n += button->Object().shown ? 1 : 0;
    return n;
  }
};

TEST_F(MapTest, TheMapOpensOnTheFirstUnsolvedLevelsMapAndNextToLastWhenAllAreSolved) {
  struct Case {
    int maps, solved, opens;
  };
  for (const Case& c : {Case{15, 0, 1}, Case{15, 25, 2}, Case{15, 300, 14}, Case{3, 60, 2}, Case{1, 20, 1}}) {
    MapController& map = OpenMap(Progress(c.maps, 20, c.solved));
    EXPECT_EQ(map._currentLevel, c.opens) << c.maps << " maps, " << c.solved << " solved";
    EXPECT_EQ(App().CurrentMap, c.opens);
    EXPECT_EQ(MapShown(), std::to_string(c.opens));
    // The mini-map marks that page alone.
    for (std::size_t i = 0; i < map.MiniMap.size(); ++i)
      EXPECT_EQ(map.MiniMap[i]->shown, static_cast<int>(i) == c.opens - 1) << i;
  }
}

TEST_F(MapTest, ASwipeNeedsMoreThanTheOffsetLeftAndTheOffsetRight) {
  MapController& map = OpenMap(Progress(15, 20, 25));
  ASSERT_EQ(map._currentLevel, 2);
  Swipe(300, 297);  // exactly OffSet to the left: nothing
  Settle();
  EXPECT_EQ(map._currentLevel, 2);
  Swipe(300, 296);  // more than that: the next map
  Settle();
  EXPECT_EQ(map._currentLevel, 3);
  EXPECT_EQ(MapShown(), "3");
  EXPECT_TRUE(Visible("Level41"));
  Swipe(300, 303);  // exactly OffSet to the right: back
  Settle();
  EXPECT_EQ(map._currentLevel, 2);
  EXPECT_EQ(App().CurrentMap, 2);
  EXPECT_TRUE(Visible("Level21"));
  EXPECT_FALSE(runtime->Find("Level41"));  // the other page's buttons carry other names
}

TEST_F(MapTest, TheFirstAndLastMapsStopPagingAndKeysPageLikeSwipes) {
  MapController& map = OpenMap();
  ASSERT_EQ(map._currentLevel, 1);
  const int clicks = Played("click");
  Key(platform::Key::Right);
  Swipe(300, 400);
  Settle();
  EXPECT_EQ(map._currentLevel, 1);
  EXPECT_EQ(Played("click"), clicks);  // refused before anything is done
  for (int m = 2; m <= 15; ++m) {
    Key(platform::Key::Left);
    Settle();
    ASSERT_EQ(map._currentLevel, m);
  }
  EXPECT_TRUE(Visible("Level281"));
  EXPECT_TRUE(Visible("Level300"));
  Key(platform::Key::Left);
  Swipe(400, 300);
  Settle();
  EXPECT_EQ(map._currentLevel, 15);
  Key(platform::Key::Right);
  Settle();
  EXPECT_EQ(map._currentLevel, 14);
  EXPECT_EQ(MapShown(), "14");
}

TEST_F(MapTest, WhileASlideRunsSwipesAreIgnoredAndKeysOnlyClick) {
  MapController& map = OpenMap(Progress(15, 20, 25));
  Key(platform::Key::Left);
  EXPECT_TRUE(map.isBlockClick);
  EXPECT_EQ(map._currentLevel, 3);
  const int clicks = Played("click");
  Key(platform::Key::Left);
  Key(platform::Key::Right);
  Swipe(300, 200);
  EXPECT_EQ(map._currentLevel, 3);
  EXPECT_EQ(Played("click"), clicks + 2);
  Settle();
  EXPECT_FALSE(map.isBlockClick);
  EXPECT_EQ(map.MapBox1->Object().position.x + map.MapBox2->Object().position.x, -800);
  Key(platform::Key::Left);
  Settle();
  EXPECT_EQ(map._currentLevel, 4);
}

TEST_F(MapTest, AMapShorterThanItsPageShowsOnlyItsLevels) {
  MapController& map = OpenMap("*+1-0-0+1-0-0+0-0-0*+0-0-0");
  EXPECT_EQ(ShownButtons(*map.MapBox1), 3);
  EXPECT_EQ(ShownButtons(*map.MapBox2), 1);
  EXPECT_TRUE(Visible("Level3"));
  EXPECT_FALSE(Visible("Level4"));
  // Only the two maps stored can be reached.
  Key(platform::Key::Left);
  Settle();
  Key(platform::Key::Left);
  Settle();
  EXPECT_EQ(map._currentLevel, 2);
}

TEST_F(MapTest, EachPageShowsTheStarsItsLevelsHoldOfTheMostTheyCanGive) {
  // Map 1: 3 stars (a stored 7 counts as the 3 a button shows), 3, 2, 1,
  // then one open and the rest locked; map 2 holds three locked levels.
  std::string progress = "*+1-7-1+1-3-1+1-2-1+1-1-1+1-0-0";
  for (int i = 5; i < 20; ++i) progress += "+0-0-0";
  progress += "*+0-0-0+0-0-0+0-0-0";
  MapController& map = OpenMap(progress);
  ASSERT_EQ(map._currentLevel, 1);
  EXPECT_EQ(Object("MapStarTotal").text->text, "9 / 60");
  EXPECT_TRUE(runtime->Find("OffStarTotal"));  // the other page's total carries another name
  Key(platform::Key::Left);
  Settle();
  EXPECT_EQ(Object("MapStarTotal").text->text, "0 / 9");
  EXPECT_TRUE(Visible("MapStarTotal"));
}

TEST_F(MapTest, TheArrowsShowOnlyWhereThereIsAPageToGoTo) {
  struct Case {
    const char* what;
    std::string progress;
    int pagesOn;  // pages turned on with the left key
    bool prev, next;
  };
  for (const Case& c : std::vector<Case>{
           {"the first of 15", Progress(15, 20, 0), 0, false, true},
           {"the second of 15", Progress(15, 20, 0), 1, true, true},
           {"the last of 15", Progress(15, 20, 0), 14, true, false},
           {"the last of 3, opened on the one before", Progress(3, 20, 60), 1, true, false},
           {"the only one", Progress(1, 20, 0), 0, false, false},
       }) {
    SCOPED_TRACE(c.what);
    MapController& map = OpenMap(c.progress);
    for (int i = 0; i < c.pagesOn; ++i) {
      Key(platform::Key::Left);
      Settle();
    }
    EXPECT_EQ(Visible("MapPrev"), c.prev) << map._currentLevel;
    EXPECT_EQ(Visible("MapNext"), c.next) << map._currentLevel;
  }
}

TEST_F(MapTest, ALockedLevelSaysWhichLevelToSolveFirst) {
  struct Case {
    int solved;
    int pagesOn;
    const char* pressed;
    const char* said;
  };
  for (const Case& c : std::vector<Case>{{0, 0, "Level5", "Solve level 1 first"},
                                         {2, 0, "Level4", "Solve level 3 first"},
                                         {2, 0, "Level20", "Solve level 3 first"},
                                         {2, 1, "Level21", "Solve level 3 first"},
                                         {25, 0, "Level30", "Solve level 26 first"}}) {
    SCOPED_TRACE(c.pressed);
    OpenMap(Progress(15, 20, c.solved));
    for (int i = 0; i < c.pagesOn; ++i) {
      Key(platform::Key::Left);
      Settle();
    }
    EXPECT_FALSE(Visible("MapLockedNotice"));
    Press(c.pressed);
    EXPECT_TRUE(Visible("MapLockedNotice"));
    EXPECT_EQ(Object("MapLockedNotice").text->text, c.said);
  }
  // Two seconds on the unscaled clock, counted from the latest press; a page
  // turned or the map left takes it away at once.
  OpenMap(Progress(15, 20, 2));
  Press("Level5");
  Frames(60);
  Press("Level6");
  Frames(90);
  EXPECT_TRUE(Visible("MapLockedNotice"));
  Frames(40);
  EXPECT_FALSE(Visible("MapLockedNotice"));
  Press("Level5");
  Key(platform::Key::Left);
  EXPECT_FALSE(Visible("MapLockedNotice"));
  Settle();
  Press("Level25");
  Press("MapBack");
  Press("Puzzles");
  EXPECT_FALSE(Visible("MapLockedNotice"));
}

TEST_F(MapTest, ALockedLevelOnlyClicksAndShowingAPageWritesItsStarFlags) {
  OpenMap(Progress(15, 20, 2));
  for (const char* flag : {"L0S2", "L1S2", "L2S0", "L19S0", "L20S0", "L39S0"})
    EXPECT_EQ(runtime->Prefs().GetInt(flag, 0), 1) << flag;
  EXPECT_FALSE(runtime->Prefs().HasKey("L40S0"));
  platform::ScreenObject& locked = Object("Level4");
  EXPECT_EQ(locked.Find("Block")->picture->picture.name, "level_locked");
  EXPECT_EQ(Object("Level3").Find("Block")->picture->picture.name, "level_open");
  EXPECT_EQ(Object("Level1").Find("Stars/Star2")->picture->color.a, 1);
  EXPECT_EQ(Object("Level1").Find("Stars/Star3")->picture->color.a, 0);
  // A locked level shows its padlock alone; an open one its stars.
  EXPECT_FALSE(locked.Find("Stars")->shown);
  EXPECT_TRUE(Object("Level3").Find("Stars")->shown);
  const int clicks = Played("click");
  Press("Level4");
  EXPECT_EQ(Played("click"), clicks + 1);
  EXPECT_TRUE(Visible("MapBack"));
  EXPECT_FALSE(Visible("Board"));
  Press("MapBack");
  EXPECT_TRUE(Visible("GameName"));
  EXPECT_FALSE(Visible("Level1"));
}

TEST_F(MapTest, TheBackKeyLeavesTheMapAndTheSettingsPanel) {
  OpenMap();
  Key(platform::Key::Escape);
  EXPECT_FALSE(Visible("MapBack"));
  EXPECT_TRUE(Visible("GameName"));
  Press("Settings");
  Key(platform::Key::Escape);
  EXPECT_FALSE(Visible("SettingPanel"));
  EXPECT_EQ(runtime->Time().TimeScale(), 1);
  // A hidden map takes no keys.
  const int map = App().MapController->_currentLevel;
  Key(platform::Key::Left);
  EXPECT_EQ(App().MapController->_currentLevel, map);
}

TEST_F(MapTest, AnOpenLevelStartsItsPuzzleWithOneComputerTurn) {
  OpenMap(Progress(15, 20, 2));
  ASSERT_EQ(runtime->Prefs().GetInt("CHESS_COLOR", -1), 0);
  Press("Level3");
  EXPECT_FALSE(Visible("MapBack"));
  EXPECT_EQ(App().CurrentLevel, 2);
  EXPECT_EQ(App().CurrentMapData, App().AllMapData.at(1)[2]);
  EXPECT_EQ(runtime->Prefs().GetInt("LevelMax", 0), 2);
  game::PlayGameController& game = *App().PlayGameController;
  EXPECT_EQ(game.CurrentGameMode, game::GameMode::Puzzle);
  Frames(180);
  // The opening position and the computer's one reply.
  EXPECT_EQ(game.arrFEN.size(), 2u);
}

}  // namespace
