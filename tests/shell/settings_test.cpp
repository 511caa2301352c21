// The settings panel, the sound switch, the menu's links (sharing, the
// game's page) and the way back to the start-up screens, on the shipped
// main screen set.
#include <optional>
#include <utility>

#include "main_set_fixture.h"
#include "shell/menu_controller.h"
#include "shell/popup_controller.h"
#include "shell/setting_controller.h"
#include "shell/sound_manager.h"

namespace {

using shell::SettingController;
using shell::ShareText;
using shell::SoundManager;

// Most tests here press a button and then compare three things: the stored preference, the picture
// or word on screen, and the sounds the backend was asked to play. A second StartToMenu in a test
// stands for a restart on the same data, which is how kept settings are checked.
class SettingsTest : public shell::testing::MainSetTest {
 protected:
  // The object must have a picture, since it is dereferenced without a check.
  std::string PictureOf(const std::string& name) { return Object(name).picture->picture.name; }
  // The piece-colour button: its pawn's picture and its word.
  std::string ColourShown() { return PictureOf("ChessColorPawn") + " " + Object("ChessColorText").text->text; }
};

TEST_F(SettingsTest, ThePanelStartsHiddenAndOpensFromTheMenuHoldingGameTime) {
  StartToMenu();
  platform::ScreenObject& panel = Object("SettingPanel");
  EXPECT_FALSE(Visible("SettingPanel"));
  // Closed, the panel is parked at x 5000 as well as hidden; opening moves it to 0 and closing
  // puts it back, so both the position and the visibility are checked each time.
  EXPECT_EQ(panel.position, (platform::Vec2{5000, 0}));
  Press("Settings");
  EXPECT_TRUE(Visible("SettingClose"));
  EXPECT_EQ(panel.position, (platform::Vec2{0, 0}));
  EXPECT_EQ(runtime->Time().TimeScale(), 0);
  // The picture ending in "_hint" marks the state in force, so at a first start the sound is on.
  EXPECT_EQ(PictureOf("SoundOn"), "setting_sound_on_hint");
  EXPECT_EQ(PictureOf("SoundOff"), "setting_sound_off");
  EXPECT_EQ(ColourShown(), "piece_black_pawn Black");
  // The menu under the panel takes no taps.
  EXPECT_FALSE(CanPress("Puzzles"));
  Press("SettingClose");
  EXPECT_FALSE(Visible("SettingPanel"));
  EXPECT_EQ(panel.position, (platform::Vec2{5000, 0}));
  EXPECT_EQ(runtime->Time().TimeScale(), 1);
  EXPECT_TRUE(CanPress("Puzzles"));
}

TEST_F(SettingsTest, TheMatchsSoundsPlayUnderTheOneSoundSwitch) {
  StartToMenu();
  using game::MatchSound;
  const std::pair<MatchSound, const char*> sounds[] = {{MatchSound::Move, "move"}, {MatchSound::Capture, "capture"},
                                                       {MatchSound::Check, "check"}, {MatchSound::Win, "win"},
                                                       {MatchSound::Lose, "lose"},   {MatchSound::Draw, "draw"}};
  for (const auto& [sound, file] : sounds) {
    SoundManager::instance->PlayMatchSound(sound);
    EXPECT_EQ(Played(file), 1) << file;
  }
  Press("Settings");
  Press("SoundOff");
  // The counts run on from the first round, so a sound that got past the switch would read 2 here
  // instead of 1.
  for (const auto& [sound, file] : sounds) {
    SoundManager::instance->PlayMatchSound(sound);
    EXPECT_EQ(Played(file), 1) << file << " played with the sound off";
  }
}

TEST_F(SettingsTest, SoundAndPieceColourAreSwitchedAndKeptForTheNextStart) {
  StartToMenu();
  EXPECT_EQ(Played("music (loop)"), 1);
  Press("Settings");
  // Only the button of the state not in force switches.
  EXPECT_FALSE(CanPress("SoundOn"));
  // Taken after Settings has clicked, so that only the press of SoundOff can change it.
  const int clicks = Played("click");
  Press("SoundOff");
  EXPECT_FALSE(SoundManager::instance->IsSoundOn);
  // The key is stored the other way round from its sense: 1 is sound off and 0 is sound on. The
  // default of -1 would show that nothing had been stored.
  EXPECT_EQ(runtime->Prefs().GetInt("BgMusic", -1), 1);
  EXPECT_EQ(backend.stopped, std::vector<std::string>{"music"});
  EXPECT_EQ(Played("click"), clicks);  // the sound is off: no click
  EXPECT_EQ(PictureOf("SoundOn"), "setting_sound_on");
  EXPECT_EQ(PictureOf("SoundOff"), "setting_sound_off_hint");
  EXPECT_FALSE(CanPress("SoundOff"));
  Press("ChessColor");
  EXPECT_EQ(runtime->Prefs().GetInt("CHESS_COLOR", -1), 1);
  EXPECT_EQ(ColourShown(), "piece_white_pawn White");
  Press("SettingClose");

  // The restart counts sounds afresh, so 0 means the music never began in this run because the
  // stored switch was read before it could.
  StartToMenu();
  EXPECT_EQ(Played("music (loop)"), 0);
  EXPECT_FALSE(SoundManager::instance->IsSoundOn);
  Press("Settings");
  EXPECT_EQ(PictureOf("SoundOff"), "setting_sound_off_hint");
  EXPECT_EQ(ColourShown(), "piece_white_pawn White");
  Press("SoundOn");
  EXPECT_EQ(Played("music (loop)"), 1);
  // Opening the panel was silent, as the sound was still off. The one click is that of SoundOn
  // itself, so the switch takes effect before its own click is played.
  EXPECT_EQ(Played("click"), 1);
  EXPECT_EQ(runtime->Prefs().GetInt("BgMusic", -1), 0);
  Press("ChessColor");
  EXPECT_EQ(runtime->Prefs().GetInt("CHESS_COLOR", -1), 0);
  EXPECT_EQ(ColourShown(), "piece_black_pawn Black");
}

// The panel's on/off switches, each with its button, key and state at the
// first start.
struct SwitchCase {
  const char* button;
  const char* key;
  bool firstStart;
};
// The states at the first start differ, so a test over this table would notice a switch that
// ignored its own default.
const SwitchCase kSwitches[] = {
    {"LegalMovesOnly", "LEGAL_MOVES_ONLY", false},
    {"Takebacks", "TAKEBACKS", true},
    {"FaceToFace", "FACE_TO_FACE", false},
    {"AutoQueen", "AUTO_QUEEN", false},
};

std::string SwitchPicture(bool on) { return on ? "switch_on" : "switch_off"; }

TEST_F(SettingsTest, EachSwitchStartsAsAtTheFirstStartIsSwitchedAndKeptForTheNextStart) {
  for (const SwitchCase& c : kSwitches) {
    SCOPED_TRACE(c.button);
    // Each switch needs a first start of its own, because the start writes the keys and the round
    // before would have left them in the folder.
    runtime.reset();  // a first start: a fresh data folder
    std::filesystem::remove_all(data);
    StartToMenu();
    // Reading with -1 tells a stored state from a missing one: after the first start TAKEBACKS
    // must already hold 1 and the other three 0.
    EXPECT_EQ(runtime->Prefs().GetInt(c.key, -1), c.firstStart ? 1 : 0);
    Press("Settings");
    EXPECT_EQ(PictureOf(c.button), SwitchPicture(c.firstStart));
    const int clicks = Played("click");
    Press(c.button);
    EXPECT_EQ(runtime->Prefs().GetInt(c.key, -1), c.firstStart ? 0 : 1);
    EXPECT_EQ(PictureOf(c.button), SwitchPicture(!c.firstStart));
    EXPECT_EQ(Played("click"), clicks + 1);
    // The others are left as they were.
    for (const SwitchCase& other : kSwitches)
      if (&other != &c) {
        EXPECT_EQ(PictureOf(other.button), SwitchPicture(other.firstStart)) << other.button;
      }
    Press("SettingClose");

    // This start keeps the folder, so the picture must come from the stored value. Pressing once
    // more shows that a state read back can be switched again, and not only the one from the first
    // start.
    StartToMenu();
    Press("Settings");
    EXPECT_EQ(PictureOf(c.button), SwitchPicture(!c.firstStart));
    Press(c.button);
    EXPECT_EQ(runtime->Prefs().GetInt(c.key, -1), c.firstStart ? 1 : 0);
    EXPECT_EQ(PictureOf(c.button), SwitchPicture(c.firstStart));
  }
}

TEST_F(SettingsTest, AStoredSwitchValueOtherThanZeroOrOneReadsAsTheFirstStartsState) {
  for (const SwitchCase& c : kSwitches) {
    SCOPED_TRACE(c.button);
    runtime.reset();  // a first start: a fresh data folder
    std::filesystem::remove_all(data);
    // The value is put in before the menu is reached, so the start has to cope with it. A 7 under
    // TAKEBACKS reads as on and under the other keys as off.
    StartToMenu([&c](platform::Preferences& prefs) { prefs.SetInt(c.key, 7); });
    Press("Settings");
    EXPECT_EQ(PictureOf(c.button), SwitchPicture(c.firstStart));
    EXPECT_EQ(App().SwitchOn({c.key, c.firstStart}), c.firstStart);
    // The press goes from the state shown, not from the stored number: 7 becomes 0 for TAKEBACKS
    // and 1 for the others, so the odd value is gone after one switch.
    Press(c.button);
    EXPECT_EQ(runtime->Prefs().GetInt(c.key, -1), c.firstStart ? 0 : 1);
  }
}

TEST_F(SettingsTest, FromThePausePopupClosingReturnsToIt) {
  StartToMenu();
  Press("TwoPlayers");
  Frames(2);
  Press("PauseBtn");
  EXPECT_EQ(runtime->Time().TimeScale(), 0);
  // The panel takes the pause popup's place instead of lying over it, and the popup controller's
  // State follows. Game time has to stay at 0 through the whole exchange, or the match would run
  // on behind the panel.
  Press("PauseSettings");
  EXPECT_FALSE(Visible("Pause"));
  EXPECT_TRUE(Visible("SettingClose"));
  EXPECT_EQ(App().PopupController->State, game::PopUp::Setting);
  // The game screen knows the panel covers it.
  EXPECT_TRUE(App().PopupController->AnyShown());
  EXPECT_EQ(runtime->Time().TimeScale(), 0);
  Press("SettingClose");
  EXPECT_FALSE(Visible("SettingClose"));
  EXPECT_TRUE(Visible("Pause"));
  EXPECT_EQ(App().PopupController->State, game::PopUp::Pause);
  EXPECT_EQ(runtime->Time().TimeScale(), 0);  // the match still waits
  // The back key closes the panel the same way.
  Press("PauseSettings");
  // One frame with Escape among its keys stands for the back key.
  runtime->RunFrame(1.0f / 60, {{}, {platform::Key::Escape}});
  EXPECT_FALSE(Visible("SettingClose"));
  EXPECT_TRUE(Visible("Pause"));
  Press("PauseResume");
  EXPECT_FALSE(App().PopupController->AnyShown());
  EXPECT_EQ(runtime->Time().TimeScale(), 1);
  EXPECT_TRUE(Visible("Board"));
  // Opened from the menu, the panel closes onto the menu.
  Press("PauseBtn");
  // Going Home ends the visit to the pause popup. If the panel still remembered where it was
  // opened before, closing it would bring Pause back over the menu.
  Press("PauseHome");
  Press("Settings");
  Press("SettingClose");
  EXPECT_FALSE(Visible("Pause"));
  EXPECT_TRUE(CanPress("Puzzles"));
}

TEST_F(SettingsTest, ThePieceColourButtonNamesTheColourAMatchPlays) {
  // Only 1 means White; 5 reads as Black, just as 0 does. The button and the match must read an
  // odd value alike, so the match started below is compared with the word shown.
  for (const auto& [stored, shown] : std::vector<std::pair<int, std::string>>{
           {0, "piece_black_pawn Black"}, {1, "piece_white_pawn White"}, {5, "piece_black_pawn Black"}}) {
    StartToMenu([stored = stored](platform::Preferences& prefs) { prefs.SetInt("CHESS_COLOR", stored); });
    Press("Settings");
    EXPECT_EQ(ColourShown(), shown) << stored;
    Press("SettingClose");
    Press("TwoPlayers");
    EXPECT_EQ(App().PlayGameController->IsMineWhite, shown.ends_with("White")) << stored;
  }
}

TEST_F(SettingsTest, AColourChangedDuringAMatchIsSaidToWaitForTheNextOne) {
  StartToMenu();
  Press("Settings");
  // The colour goes from Black to White here, and the match started below plays White.
  Press("ChessColor");  // from the menu: the next match plays it, nothing waits
  EXPECT_FALSE(Visible("ChessColorNote"));
  Press("SettingClose");
  Press("TwoPlayers");
  Frames(2);
  Press("PauseBtn");
  Press("PauseSettings");
  EXPECT_FALSE(Visible("ChessColorNote"));
  // The note shows while the chosen colour differs from the match's. The match is White, so this
  // press to Black shows it, the second back to White hides it and the third to Black leaves the
  // change waiting.
  Press("ChessColor");
  EXPECT_TRUE(Visible("ChessColorNote"));
  EXPECT_EQ(Object("ChessColorNote").text->text, "Changes from the next match");
  Press("ChessColor");  // back to the match's colour
  EXPECT_FALSE(Visible("ChessColorNote"));
  Press("ChessColor");
  Press("SettingClose");
  EXPECT_TRUE(App().PlayGameController->IsMineWhite);  // the match keeps its colour
  // Retry starts a new match, which takes up the waiting Black. Choice and match then agree, so
  // the note is gone when the panel is opened again.
  Press("PauseRetry");
  EXPECT_FALSE(App().PlayGameController->IsMineWhite);  // the next one plays the new
  Press("PauseBtn");
  Press("PauseSettings");
  EXPECT_FALSE(Visible("ChessColorNote"));
}

TEST_F(SettingsTest, MoreGamesAndTheSocialPageOpenTheGamesPage) {
  StartToMenu();
  const int clicks = Played("click");
  Press("MoreGames");
  EXPECT_EQ(Played("click"), clicks + 1);
  Press("SocialPage");
  // Unlike MoreGames, SocialPage makes no click, so the count stays where the first button left
  // it.
  EXPECT_EQ(Played("click"), clicks + 1);
  EXPECT_TRUE(Visible("GameName"));
  EXPECT_EQ(backend.opened, (std::vector<std::string>{App().FBURL, App().FBURL}));
  // Without this the comparison above would also hold if both buttons opened an empty address.
  EXPECT_FALSE(App().FBURL.empty());
}

TEST(ShareTextTest, TheStarsAndThePageGoIntoTheLine) {
  // Only 1 takes the singular; 0 is "0 stars".
  const std::pair<int, const char*> cases[] = {{0, "0 stars"}, {1, "1 star"}, {2, "2 stars"}, {887, "887 stars"}};
  for (const auto& [stars, said] : cases)
    EXPECT_EQ(ShareText("I have {stars} in Chess Puzzles! {page}", stars, "https://p.example/"),
              std::string("I have ") + said + " in Chess Puzzles! https://p.example/");
  // Every {stars} in the line is replaced, not just the first, and a line without marks comes back
  // unchanged.
  EXPECT_EQ(ShareText("{stars}, {stars}", 3, ""), "3 stars, 3 stars");
  EXPECT_EQ(ShareText("Chess Puzzles", 3, "x"), "Chess Puzzles");
}

// A share sheet of the test's making, answering when told.
class HeldShareSheet final : public platform::ShareSheet {
 public:
  // Keeps the callback and returns without calling it, so the game has to go on with the answer
  // outstanding. A second share before an answer replaces the first one's callback.
  void Share(const std::string& text, Done done) override {
    shared.push_back(text);
    pending = std::move(done);
  }
  std::optional<std::string> ClipboardText() const override { return std::nullopt; }
  void Answer(platform::ShareOutcome outcome) {
    // The callback is taken out of `pending` before it runs, so each is answered at most once and
    // one that shares again can leave a new callback behind. With nothing pending this does
    // nothing.
    if (pending) std::exchange(pending, {})(outcome, outcome == platform::ShareOutcome::Failed ? "refused" : "");
  }
  std::vector<std::string> shared;
  Done pending;
};

TEST_F(SettingsTest, ShareCopiesALineWithTheStarTotalAndSaysSo) {
  StartToMenu();
  // The total is summed over the puzzles' records: 3 and 2 give the 5 stars in the line.
  App().RecordOf(0)->Star = 3;
  App().RecordOf(1)->Star = 2;
  const int clicks = Played("click");
  Press("Share");
  EXPECT_EQ(Played("click"), clicks + 1);
  EXPECT_EQ(runtime->Sharing().ClipboardText(), "I have 5 stars in Chess Puzzles! " + App().FBURL);
  EXPECT_TRUE(Visible("ShareNotice"));
  EXPECT_EQ(Text("ShareNoticeText"), "Copied");
  // The notice goes after its seconds, a popup holding game time or not.
  runtime->Time().SetTimeScale(0);
  // With game time stopped the notice is still up after 110 frames and gone after 121, about two
  // seconds at 60 frames a second, so it must be timed by something other than game time.
  Frames(110);
  EXPECT_TRUE(Visible("ShareNotice"));
  Frames(11);
  EXPECT_FALSE(Visible("ShareNotice"));
}

TEST_F(SettingsTest, AShareSheetAnswersLaterAndSpeaksForItself) {
  HeldShareSheet sheet;
  // Set before the start, because the runtime is given its share sheet when it is built.
  shareSheet = &sheet;
  StartToMenu();
  struct Case {
    platform::ShareOutcome outcome;
    const char* notice;  // null: none
  };
  const Case cases[] = {{platform::ShareOutcome::Shared, nullptr},
                        {platform::ShareOutcome::Copied, "Copied"},
                        {platform::ShareOutcome::Failed, "Could not copy"}};
  for (const Case& c : cases) {
    // Longer than the 121 frames by which a notice is gone, so one left from the case before
    // cannot be taken for this one's.
    Frames(130);  // any earlier notice has gone
    Press("Share");
    // The case's place in the array gives the number of shares so far: the third case expects 3.
    ASSERT_EQ(sheet.shared.size(), static_cast<std::size_t>(&c - cases + 1));
    EXPECT_EQ(sheet.shared.back(), "I have 0 stars in Chess Puzzles! " + App().FBURL);
    Frames(3);
    EXPECT_FALSE(Visible("ShareNotice"));  // nothing said before the answer
    sheet.Answer(c.outcome);
    EXPECT_EQ(Visible("ShareNotice"), c.notice != nullptr);
    if (c.notice) {
      EXPECT_EQ(Text("ShareNoticeText"), c.notice);
    }
  }
  EXPECT_TRUE(LogHas("share: refused"));
  // An answer that comes after the menu's screens were built anew finds no menu to tell.
  Press("Share");
  runtime->LoadScreenSet(0);
  Frames(2);
  // No expectation follows; the test passes if the late callback runs without touching the menu
  // that is gone.
  sheet.Answer(platform::ShareOutcome::Copied);
}

TEST_F(SettingsTest, RateAsksAboutAdvertsAgainAndTheRunsStateDrivesTheNewScreens) {
  StartToMenu([](platform::Preferences& prefs) { prefs.SetInt("npa", 0); });
  shell::MySceneManager* state = shell::MySceneManager::instance;
  SoundManager* sound = SoundManager::instance;
  EXPECT_EQ(Played("music (loop)"), 1);
  Press("Rate");
  // Clearing "firstTime" is what makes the start-up set show the consent panel again, although an
  // answer is already stored.
  EXPECT_EQ(runtime->Prefs().GetInt("firstTime", -1), 0);
  Frames(1);
  EXPECT_EQ(runtime->CurrentScreenSet(), 0);
  EXPECT_TRUE(Visible("ConsentPanel"));
  Press("ButtonNotPersonalised");
  // Waits for the loading bar to bring in the main set, giving up after 200 frames so that a
  // failure cannot hang the test.
  for (int i = 0; i < 200 && runtime->CurrentScreenSet() != 1; ++i) Frames(1);
  Frames(1);
  // The state and the sound manager outlive the change of screens, so the music is not started a
  // second time. Their pointers to controllers must be renewed, though, as the old menu and panel
  // went with the old set.
  EXPECT_EQ(shell::MySceneManager::instance, state);
  EXPECT_EQ(SoundManager::instance, sound);
  EXPECT_EQ(Played("music (loop)"), 1);
  // The state's screens are those now shown.
  EXPECT_EQ(state->MenuController, Object("Menu").Get<shell::MenuController>());
  EXPECT_EQ(state->SettingController, SettingController::Instance);
  EXPECT_FALSE(Visible("SettingPanel"));
  EXPECT_FALSE(Visible("Difficulty"));
  Press("Settings");
  EXPECT_TRUE(Visible("SettingClose"));
  Press("SettingClose");
  Press("TwoPlayers");
  Frames(2);
  EXPECT_TRUE(Visible("Board"));
  Press("PauseBtn");
  EXPECT_TRUE(Visible("Pause"));
  Press("PauseHome");
  EXPECT_TRUE(Visible("GameName"));
  // A third entry leaves no second copy of the state behind.
  Press("Rate");
  Frames(1);
  Press("ButtonNotPersonalised");
  for (int i = 0; i < 200 && runtime->CurrentScreenSet() != 1; ++i) Frames(1);
  Frames(1);
  int states = 0;
  // The comparison adds 1 for each root that carries the state. The main set has now been entered
  // three times, so a copy left behind by each entry would make this 3.
  for (const auto& root : runtime->Roots()) states += root->Get<shell::MySceneManager>() != nullptr;
  EXPECT_EQ(states, 2);  // the run's, and the passive one of the set now shown
  EXPECT_EQ(Played("music (loop)"), 1);
}

}  // namespace
