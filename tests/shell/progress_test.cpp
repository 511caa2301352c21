// Saved progress: the progress text both ways, the first-start defaults,
// recording solved puzzles across map boundaries and the best time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>
#include <utility>

#include "app/game_controllers.h"
#include "game/saved_match.h"
#include "platform/runtime.h"
#include "shell/my_scene_manager.h"
#include "shell/popup_controller.h"
#include "shell/progress_text.h"
#include "shipped_screens.h"

namespace shell {
namespace {

TEST(ProgressText, TheInitialTextOpensOnlyTheFirstLevel) {
  const std::string text = InitialProgressText(15, 20);
  EXPECT_EQ(text.size(), 1815u);
  ProgressTable table;
  ASSERT_TRUE(ReadProgressText(text, table));
  ASSERT_EQ(table.size(), 15u);
  int open = 0;
  for (const auto& [map, levels] : table) {
    ASSERT_EQ(levels.size(), 20u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
      EXPECT_EQ(levels[i]->Level, static_cast<int>(i) + 1);
      open += levels[i]->IsLock ? 0 : 1;
    }
  }
  EXPECT_EQ(open, 1);
  EXPECT_FALSE(table.at(1)[0]->IsLock);
  EXPECT_EQ(WriteProgressText(table), text);
}

TEST(ProgressText, AnyOpenDigitButZeroIsOpenAndIsWrittenBackAsOne) {
  ProgressTable table;
  ASSERT_TRUE(ReadProgressText("*+5-3-1+0-0-0-9*", table));
  EXPECT_FALSE(table.at(1)[0]->IsLock);
  EXPECT_EQ(table.at(1)[0]->Star, 3);
  EXPECT_TRUE(table.at(1)[1]->IsLock);
  EXPECT_TRUE(table.at(2).empty());
  EXPECT_EQ(WriteProgressText(table), "*+1-3-1+0-0-0*");
}

// Without a map section there is nothing to start: the map would show
// buttons of no level, so such a text is as unreadable as a damaged one.
TEST(ProgressText, ATextWithoutALevelInAnyMapIsUnreadable) {
  for (const char* text : {"", "+1-0-0+0-0-0", "progress", "*", "***"}) {
    ProgressTable table;
    std::string error;
    EXPECT_FALSE(ReadProgressText(text, table, error)) << text;
    EXPECT_TRUE(table.empty()) << text;
    EXPECT_EQ(error, "no map holds a level") << text;
  }
}

TEST(ProgressText, AnyUnreadablePartFailsTheWholeText) {
  for (const char* text : {"*+1-0", "*+1-x-0", "*+1-0-0+", "*+1--0", "*+99999999999-0-0"}) {
    ProgressTable table;
    EXPECT_FALSE(ReadProgressText(text, table)) << text;
    EXPECT_TRUE(table.empty()) << text;
  }
}

class AppStateTest : public shell_testing::ShippedScreens {
 protected:
  // A start of the program straight into the main screens, the book loaded.
  MySceneManager& StartMain() {
    Start(1);
    Frames(3);
    return *MySceneManager::instance;
  }
  // Plays level `level` as if it were chosen on its own map page.
  void Choose(MySceneManager& app, int level) {
    app.CurrentMap = level / 20 + 1;
    app.CurrentLevel = level;
    app.SelectCurrentLevelRecord();
  }
  // A kept puzzle at `level` in a fresh data folder: side 1's queen next to
  // side 2's king, so that one tap pair solves it.
  void KeepPuzzle(int level) {
    runtime.reset();
    std::filesystem::remove_all(data);
    game::SavedMatch kept;
    kept.mode = game::GameMode::Puzzle;
    kept.level = level;
    kept.random = "1";
    for (const auto& [side, type, column, row] :
         {std::tuple{Chess_Usercontrol::White, Chess_Usercontrol::ChessPieceType::King, 3, 0},
          std::tuple{Chess_Usercontrol::Black, Chess_Usercontrol::ChessPieceType::Queen, 3, 1},
          std::tuple{Chess_Usercontrol::Black, Chess_Usercontrol::ChessPieceType::King, 3, 7}}) {
      game::SavedPiece piece;
      piece.piece.IsWhite = side;
      piece.piece.Type = type;
      piece.piece.Position = Chess_Usercontrol::BoardPoint(column, row);
      kept.pieces.push_back(piece);
    }
    kept.positions = {"4k3/8/8/8/8/8/4q3/4K3/"};
    std::filesystem::create_directories(data);
    std::ofstream(data / "match.txt") << game::WriteSavedMatch(kept);
  }
};

TEST_F(AppStateTest, FirstStartStoresTheDefaults) {
  MySceneManager& app = StartMain();
  platform::Preferences& prefs = runtime->Prefs();
  EXPECT_EQ(prefs.GetText("USER_DATA"), InitialProgressText(15, 20));
  EXPECT_EQ(prefs.GetInt("BEST_SCORE"), 10000);
  EXPECT_EQ(prefs.GetInt("SOUND_MODE"), 1);
  EXPECT_EQ(prefs.GetInt("CHESS_COLOR", -1), 0);
  EXPECT_FALSE(prefs.HasKey("LevelMax"));
  EXPECT_EQ(app.LevelData.size(), 301u);  // 300 lines, and the piece after the last line end
  EXPECT_FALSE(app.LevelData[0].empty());
}

// Every reset of the progress leaves a line saying why in the developer log.
TEST_F(AppStateTest, UnreadableProgressIsReplacedByTheInitialProgress) {
  const struct {
    const char* name;
    std::function<void(platform::Preferences&)> damage;
    const char* logged;
  } cases[] = {
      {"an entry of two numbers", [](platform::Preferences& p) { p.SetText("USER_DATA", "*+1-0-0+1-2"); },
       "progress: the saved progress cannot be read (map 1, level 2: not three numbers); replaced by the initial "
       "progress"},
      {"entries without their map", [](platform::Preferences& p) { p.SetText("USER_DATA", "+1-3-1+1-0-0"); },
       "progress: the saved progress cannot be read (no map holds a level); replaced by the initial progress"},
      {"an empty text", [](platform::Preferences& p) { p.SetText("USER_DATA", ""); },
       "progress: the saved progress cannot be read (no map holds a level); replaced by the initial progress"},
      {"a number in its place", [](platform::Preferences& p) { p.SetInt("USER_DATA", 7); },
       "progress: the saved progress cannot be read (no map holds a level); replaced by the initial progress"},
      {"no progress left", [](platform::Preferences& p) { p.DeleteKey("USER_DATA"); },
       "progress: no saved progress; starting from the initial progress"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartMain();
    c.damage(runtime->Prefs());
    MySceneManager& app = StartMain();
    EXPECT_EQ(app.AllMapData.size(), 15u);
    EXPECT_FALSE(app.RecordOf(0)->IsLock);
    EXPECT_EQ(runtime->Prefs().GetText("USER_DATA"), InitialProgressText(15, 20));
    EXPECT_TRUE(LogHas(c.logged));
  }
  StartMain();  // a readable text is no reset
  for (const std::string& line : runtime->Log().Recent()) EXPECT_EQ(line.find("progress:"), std::string::npos) << line;
}

TEST_F(AppStateTest, TheLastLevelOfAMapOpensTheNextMap) {
  MySceneManager& app = StartMain();
  Choose(app, 19);
  app.CurrentMapData->Score = 1;
  app.CurrentMapData->Star = 3;
  app.SavePoint();
  EXPECT_EQ(app.CurrentLevel, 20);
  EXPECT_EQ(app.CurrentMap, 1);  // chosen on its own page: the page stays
  EXPECT_FALSE(app.AllMapData.at(2)[0]->IsLock);
  EXPECT_EQ(runtime->Prefs().GetInt("LevelMax"), 20);
  ProgressTable stored;
  ASSERT_TRUE(ReadProgressText(runtime->Prefs().GetText("USER_DATA"), stored));
  EXPECT_EQ(stored.at(1)[19]->Star, 3);
}

TEST_F(AppStateTest, ASolveIsStoredAtOnceWithTheNextLevelOpenedAndItsStarFlag) {
  MySceneManager& app = StartMain();
  Choose(app, 19);
  app.CurrentMapData->Score = 1;
  app.CurrentMapData->Star = 2;
  app.RecordSolved();
  EXPECT_EQ(app.CurrentLevel, 19);  // the next puzzle is chosen with Next alone
  EXPECT_FALSE(app.AllMapData.at(2)[0]->IsLock);
  EXPECT_EQ(runtime->Prefs().GetInt("LevelMax"), 20);
  EXPECT_EQ(runtime->Prefs().GetInt("L19S2"), 1);
  ProgressTable stored;
  ASSERT_TRUE(ReadProgressText(runtime->Prefs().GetText("USER_DATA"), stored));
  EXPECT_EQ(stored.at(1)[19]->Star, 2);
  EXPECT_EQ(stored.at(1)[19]->Score, 1);
  // Next afterwards moves on as before and changes nothing stored.
  app.SavePoint();
  EXPECT_EQ(app.CurrentLevel, 20);
  EXPECT_EQ(runtime->Prefs().GetInt("LevelMax"), 20);
}

TEST_F(AppStateTest, TheVeryLastLevelOpensNothing) {
  MySceneManager& app = StartMain();
  Choose(app, 299);
  app.CurrentMapData->Score = 1;
  app.SavePoint();
  EXPECT_EQ(app.CurrentLevel, 299);
  EXPECT_EQ(app.AllMapData.at(15)[19]->Score, 1);
}

TEST_F(AppStateTest, PuzzlesSolvedOneAfterAnotherAcrossAMapAreEachGraded) {
  MySceneManager& app = StartMain();
  app.ModeGamePlay = game::GameMode::Puzzle;
  Choose(app, 19);
  PopupController& popups = *app.PopupController;
  for (int i = 0; i < 3; ++i) {
    app.PlayGameController->m_Time = 100;
    popups.ShowPopup(game::PopUp::Win);
    popups.ButtonNext();
  }
  int graded = 0;
  for (int level = 0; level < 300; ++level) {
    const game::MapDataRef record = app.RecordOf(level);
    const bool expected = level >= 19 && level <= 21;
    EXPECT_EQ(record->Score, expected ? 1 : 0) << level;
    EXPECT_EQ(record->IsLock, !(level <= 22 && (level == 0 || level >= 20))) << level;
    graded += record->Score;
  }
  EXPECT_EQ(graded, 3);
  EXPECT_EQ(app.CurrentLevel, 22);
  // No record stands in two places of the table.
  for (int a = 0; a < 300; ++a)
    for (int b = a + 1; b < 300; ++b) ASSERT_NE(app.RecordOf(a), app.RecordOf(b)) << a << " " << b;
}

TEST_F(AppStateTest, TheWinPopupOfAPuzzleShowsTheGradeItWillGet) {
  MySceneManager& app = StartMain();
  PopupController& popups = *app.PopupController;
  app.ModeGamePlay = game::GameMode::Puzzle;
  app.PlayGameController->m_Time = 400;  // 2 stars with the unit of 180 s
  popups.ShowPopup(game::PopUp::Win);
  ASSERT_EQ(popups.WinStars.size(), 3u);
  EXPECT_TRUE(popups.WinStars[0]->shown);
  EXPECT_EQ(popups.WinStars[1]->picture->picture.name, "star");
  EXPECT_EQ(popups.WinStars[2]->picture->picture.name, "star_empty");
  popups.HidePopup();
  app.ModeGamePlay = game::GameMode::TwoPlayer;
  popups.ShowPopup(game::PopUp::Win);
  EXPECT_FALSE(popups.WinStars[0]->shown);
}

TEST_F(AppStateTest, TheBestTimeOnlyImproves) {
  MySceneManager& app = StartMain();
  // Each says whether it set a record.
  EXPECT_TRUE(app.SaveTopScore(120));
  EXPECT_FALSE(app.SaveTopScore(120));
  EXPECT_EQ(app.GetBestScore(), 120);
  EXPECT_TRUE(app.SaveTopScore(100));
  EXPECT_FALSE(app.SaveTopScore(130));
  EXPECT_EQ(app.GetBestScore(), 100);
}

TEST_F(AppStateTest, EachDifficultyAndTwoPlayersKeepABestTimeOfTheirOwn) {
  using game::GameMode;
  using Chess_Usercontrol::GameDifficulty;
  MySceneManager& app = StartMain();
  struct Case {
    GameMode mode;
    GameDifficulty difficulty;
    const char* key;
    int time;
  };
  const Case cases[] = {{GameMode::OnePlayer, GameDifficulty::Easy, "BEST_SCORE_EASY", 300},
                        {GameMode::OnePlayer, GameDifficulty::Normal, "BEST_SCORE_NORMAL", 200},
                        {GameMode::OnePlayer, GameDifficulty::Hard, "BEST_SCORE_HARD", 100},
                        {GameMode::TwoPlayer, GameDifficulty::Normal, "BEST_SCORE_TWO_PLAYERS", 50}};
  for (const Case& c : cases) {
    app.ModeGamePlay = c.mode;
    app.Difficult = c.difficulty;
    EXPECT_EQ(app.GetBestScore(), MySceneManager::kNoBestScore) << c.key;
    app.SaveTopScore(c.time + 1);
    app.SaveTopScore(c.time);
    app.SaveTopScore(c.time + 2);
  }
  for (const Case& c : cases) {
    app.ModeGamePlay = c.mode;
    app.Difficult = c.difficulty;
    EXPECT_EQ(app.GetBestScore(), c.time) << c.key;
    EXPECT_EQ(runtime->Prefs().GetInt(c.key), c.time) << c.key;
  }
  // Two players have one best time, whatever difficulty was chosen last.
  app.ModeGamePlay = GameMode::TwoPlayer;
  app.Difficult = GameDifficulty::Easy;
  EXPECT_EQ(app.GetBestScore(), 50);
  // Puzzles are graded by stars and keep no time.
  app.ModeGamePlay = GameMode::Puzzle;
  app.SaveTopScore(10);
  EXPECT_EQ(app.GetBestScore(), MySceneManager::kNoBestScore);
  EXPECT_EQ(runtime->Prefs().GetInt("BEST_SCORE"), MySceneManager::kNoBestScore);
}

TEST_F(AppStateTest, TheBestTimeEveryMatchSharedBeforeIsReadWhereAModeHasNoneYet) {
  using game::GameMode;
  using Chess_Usercontrol::GameDifficulty;
  MySceneManager& app = StartMain();
  runtime->Prefs().SetInt("BEST_SCORE", 90);
  app.ModeGamePlay = GameMode::OnePlayer;
  app.Difficult = GameDifficulty::Normal;
  EXPECT_EQ(app.GetBestScore(), 90);
  // The first time of a mode of its own is kept, even a slower one, though
  // it is no record against the time shown before.
  EXPECT_FALSE(app.SaveTopScore(120));
  EXPECT_EQ(app.GetBestScore(), 120);
  app.Difficult = GameDifficulty::Hard;
  EXPECT_EQ(app.GetBestScore(), 90);
  app.ModeGamePlay = GameMode::TwoPlayer;
  EXPECT_EQ(app.GetBestScore(), 90);
  EXPECT_EQ(runtime->Prefs().GetInt("BEST_SCORE"), 90);
}

TEST_F(AppStateTest, TheWinPopupShowsADashUntilThereIsABestTime) {
  MySceneManager& app = StartMain();
  PopupController& popups = *app.PopupController;
  app.ModeGamePlay = game::GameMode::OnePlayer;  // between two people the popup shows no times
  app.PlayGameController->m_Time = 75;
  popups.ShowPopup(game::PopUp::Win);
  EXPECT_EQ(Text("YourTime"), "01:15");
  EXPECT_EQ(Text("BestTime"), "\u2014");
  EXPECT_TRUE(Shown("BestTimeRow"));
  popups.HidePopup();
  app.SaveTopScore(75);
  popups.ShowPopup(game::PopUp::Win);
  EXPECT_EQ(Text("BestTime"), "01:15");
  popups.HidePopup();
  app.ModeGamePlay = game::GameMode::Puzzle;
  popups.ShowPopup(game::PopUp::Win);
  EXPECT_FALSE(Shown("BestTimeRow"));
}

TEST_F(AppStateTest, ProgressIsReadBackAtTheNextStart) {
  MySceneManager& first = StartMain();
  Choose(first, 0);
  first.CurrentMapData->Score = 1;
  first.CurrentMapData->Star = 2;
  first.SavePoint();
  MySceneManager& again = StartMain();
  EXPECT_EQ(again.RecordOf(0)->Star, 2);
  EXPECT_FALSE(again.RecordOf(1)->IsLock);
}

// A kept match names its level: going on with a puzzle the progress holds
// locked, then solving it, would open levels the player never reached.
TEST_F(AppStateTest, AKeptPuzzleGoesOnOnlyAtALevelTheProgressHoldsOpen) {
  for (const auto& [level, goesOn] : {std::pair{0, true}, std::pair{250, false}}) {
    SCOPED_TRACE(level);
    KeepPuzzle(level);
    StartMain();
    EXPECT_EQ(Shown("Continue"), goesOn);
    if (Shown("Continue")) {
      Press("Continue");
      Press("e2");
      Press("e1");
      for (int i = 0; i < 300 && !Shown("Win"); ++i) Frames(1);  // the last move stays in view a moment
      Press("WinNext");
      Frames(2);
    }
    EXPECT_EQ(runtime->Prefs().GetInt("LevelMax", -1), goesOn ? 1 : -1);
  }
}

// Continue takes the place of the knight under the title, as far from its
// neighbours as the mode buttons are from each other; without a kept match
// the knight is back.
TEST_F(AppStateTest, ContinueStandsClearOfTheMenusOtherParts) {
  KeepPuzzle(0);
  StartMain();
  ASSERT_TRUE(Shown("Continue"));
  EXPECT_FALSE(Shown("MenuKnight"));
  const platform::Rect go = runtime->RectOf(*runtime->Find("Continue"));
  const platform::Rect one = runtime->RectOf(*runtime->Find("OnePlayer"));
  const platform::Rect two = runtime->RectOf(*runtime->Find("TwoPlayers"));
  const float modeGap = two.y - (one.y + one.h);
  for (const char* name : {"GameName", "Subtitle", "OnePlayer"}) {
    const platform::Rect r = runtime->RectOf(*runtime->Find(name));
    const float gap = r.y > go.y ? r.y - (go.y + go.h) : go.y - (r.y + r.h);
    EXPECT_GE(gap, modeGap) << name;
  }
  runtime.reset();
  std::filesystem::remove(data / "match.txt");
  StartMain();
  EXPECT_FALSE(Shown("Continue"));
  EXPECT_TRUE(Shown("MenuKnight"));
}

}  // namespace
}  // namespace shell
