// The popups at the end of a match: cards under the board that leave it in
// view, with the buttons each mode calls for, labelled for what they do and
// spread over the card, and no room kept for details a mode leaves out.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/chess_engine.h"
#include "main_set_fixture.h"
#include "platform/script/shown.h"
#include "shell/popup_controller.h"

namespace shell::testing {
namespace {

using game::GameMode;
using game::PopUp;

class ResultPopupsTest : public MainSetTest {
 protected:
  platform::Rect Rect(const std::string& name) const { return runtime->RectOf(Object(name)); }
  // The space from the line saying how the match ended down to the
  // buttons, and from the buttons to the card's bottom edge.
  std::pair<float, float> Spacing(const std::string& card) const {
    const platform::Rect reason = Rect(card + "Reason"), row = Rect(card + "Buttons"), box = Rect(card + "Box");
    return {row.y - (reason.y + reason.h), box.y + box.h - (row.y + row.h)};
  }
  // From the card's left edge to the first button, between the buttons and
  // from the last to the right edge; each button lies inside the card.
  std::vector<float> Gaps(const std::string& card, const std::vector<std::string>& buttons) const {
    const platform::Rect box = Rect(card + "Box");
    std::vector<float> gaps;
    float right = box.x;
    for (const std::string& button : buttons) {
      const platform::Rect r = Rect(button);
      gaps.push_back(r.x - right);
      right = r.x + r.w;
      EXPECT_GE(r.y, box.y) << button;
      EXPECT_LE(r.y + r.h, box.y + box.h) << button;
    }
    gaps.push_back(box.x + box.w - right);
    return gaps;
  }
};

TEST_F(ResultPopupsTest, EachModeGetsItsButtonsSpreadOverACardUnderTheBoard) {
  StartToMenu();
  Press("TwoPlayers");  // the board in view
  MySceneManager& app = *MySceneManager::instance;
  PopupController& popups = *app.PopupController;
  // The lose popup: two buttons, no details. Its card is 688 wide, the
  // row of buttons 640, with 16 between them.
  popups.ShowPopup(PopUp::Lose);
  const std::pair<float, float> plain = Spacing("Lose");
  const float top = Rect("LoseBox").y;
  const std::vector<float> plainGaps = Gaps("Lose", {"LoseRetry", "LoseHome"});
  ASSERT_EQ(plainGaps, (std::vector<float>{24, 16, 24}));
  popups.HidePopup();

  struct Case {
    const char* what;
    GameMode mode;
    int level;
    PopUp popup;
    const char* card;
    std::vector<std::string> buttons;  // those shown, left to right
    const char* label;                 // the first button's
    bool details;                      // the win popup's times or stars
  };
  const Case cases[] = {
      {"a match won", GameMode::OnePlayer, 0, PopUp::Win, "Win", {"WinNext", "WinHome"}, "New match", true},
      {"two players", GameMode::TwoPlayer, 0, PopUp::Win, "Win", {"WinNext", "WinHome"}, "New match", false},
      {"a puzzle solved", GameMode::Puzzle, 4, PopUp::Win, "Win", {"WinNext", "WinRetry", "WinHome"}, "Next puzzle",
       true},
      {"the last puzzle solved", GameMode::Puzzle, 299, PopUp::Win, "Win", {"WinRetry", "WinHome"}, "Retry", true},
      {"a match lost", GameMode::OnePlayer, 0, PopUp::Lose, "Lose", {"LoseRetry", "LoseHome"}, "New match", false},
      // A puzzle drawn or lost was missed: what a wrong move offers, and Home.
      {"a puzzle drawn", GameMode::Puzzle, 4, PopUp::Draw, "Draw", {"DrawTryAgain", "DrawSolution", "DrawHome"},
       "Try again", false},
      {"a puzzle lost", GameMode::Puzzle, 4, PopUp::Lose, "Lose", {"LoseTryAgain", "LoseSolution", "LoseHome"},
       "Try again", false},
      {"a match drawn", GameMode::TwoPlayer, 0, PopUp::Draw, "Draw", {"DrawRetry", "DrawHome"}, "New match", false},
  };
  const std::string all[] = {"WinNext",      "WinRetry",  "WinHome",      "LoseTryAgain", "LoseSolution", "LoseRetry",
                             "LoseHome",     "DrawTryAgain", "DrawSolution", "DrawRetry", "DrawHome"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app.ModeGamePlay = c.mode;
    app.CurrentLevel = c.level;
    popups.ShowPopup(c.popup);
    const std::string card = c.card;
    std::vector<std::string> shown;
    for (const std::string& button : all)
      if (Visible(button)) shown.push_back(button);
    EXPECT_EQ(shown, c.buttons);
    EXPECT_EQ(Object(c.buttons[0]).Find("Label")->text->text, c.label);
    if (c.popup == PopUp::Win) {
      EXPECT_EQ(Visible("YourTime"), c.details);
      EXPECT_EQ(Visible("BestTime"), c.details && c.mode != GameMode::Puzzle);
      EXPECT_EQ(Visible("WinStar1"), c.mode == GameMode::Puzzle);
    }
    if (!c.details) {
      const std::pair<float, float> spacing = Spacing(card);
      EXPECT_NEAR(spacing.first, plain.first, 0.5);
      EXPECT_NEAR(spacing.second, plain.second, 0.5);
    }
    // The buttons share the card's width as the lose popup's do.
    const std::vector<float> gaps = Gaps(card, shown);
    for (std::size_t i = 0; i < gaps.size(); ++i)
      EXPECT_NEAR(gaps[i], i == 0 || i + 1 == gaps.size() ? plainGaps[0] : plainGaps[1], 0.5) << i;
    const platform::Rect box = Rect(card + "Box");
    // The card stands under the board, which nothing covers, and under the
    // counters of taken pieces beside it, whichever of their places is
    // filled, its top edge in the same place whatever it leaves out.
    EXPECT_GE(box.y, Rect("Board").y + Rect("Board").h);
    EXPECT_LE(box.y + box.h, 1280);
    EXPECT_NEAR(box.y, top, 0.5);
    std::vector<std::string> around = {"Board"};
    for (const char* row : {"TakenFromWhite", "TakenFromBlack"}) {
      around.push_back(std::string(row) + "Lead");
      for (int kind = 0; kind < 5; ++kind) around.push_back(row + std::string("Chip") + std::to_string(kind));
    }
    for (const std::string& name : around) {
      const platform::ScreenObject* over = platform::script::DrawnOver(*runtime, Object(name));
      EXPECT_EQ(over, nullptr) << name << " under " << over->Path();
    }
    popups.HidePopup();
  }
}

// The pause popup's Retry starts the match afresh: in a match it says so
// as the results' do, "New match"; in a puzzle it stays "Retry".
TEST_F(ResultPopupsTest, ThePausePopupsRetryIsLabelledForWhatItStarts) {
  StartToMenu();
  Press("TwoPlayers");
  MySceneManager& app = *MySceneManager::instance;
  const std::pair<GameMode, const char*> cases[] = {
      {GameMode::OnePlayer, "New match"}, {GameMode::TwoPlayer, "New match"}, {GameMode::Puzzle, "Retry"}};
  for (const auto& [mode, label] : cases) {
    app.ModeGamePlay = mode;
    app.PopupController->ShowPopup(PopUp::Pause);
    EXPECT_EQ(Object("PauseRetry").Find("Label")->text->text, label) << static_cast<int>(mode);
    app.PopupController->HidePopup();
  }
}

// A match won against the computer keeps its time as the mate lands,
// whatever the player does next, and the card says when it is a record.
class BestTimeTest : public ResultPopupsTest {
 protected:
  void TearDown() override {
    Chess_Usercontrol::clsChessEngine::lineText = book_;
    ResultPopupsTest::TearDown();
  }
  // The player, drawn white and moving first, mates Easy in three with
  // `seconds` of game time before each move: 1. d4 c6 2. h3 b5 3. Qa5#, the
  // computer's weakening replies put in the book (in the rules' squares,
  // side 1's pieces on ranks 7 and 8, its king on d8).
  void MateTheComputer(double seconds) {
    StartToMenu([](platform::Preferences& prefs) { prefs.SetInt("CHESS_COLOR", 1); });
    Frames(3);  // the shipped book loaded, to be replaced
    const char* lines[][2] = {{"rnbkqbnr/ppp1pppp/8/3p4/8/8/PPPPPPPP/RNBKQBNR/ w KQkq -", "c2c3"},
                              {"rnbkqbnr/ppp1ppp1/7p/3p4/8/2P5/PP1PPPPP/RNBKQBNR/ w KQkq -", "b2b4"}};
    std::vector<std::string> replies;
    for (const auto& [key, reply] : lines) {
      std::string line = key;
      for (int i = 0; i < 2000; ++i) line += std::string(" ") + reply;  // rarely a draw of the key's own fields
      replies.push_back(line);
    }
    Chess_Usercontrol::clsChessEngine::lineText = replies;
    Press("OnePlayer");
    Press("Easy");
    for (const auto& [from, to] : {std::pair{"d7", "d5"}, {"h7", "h6"}, {"e8", "a4"}}) {
      for (int i = 0; i < 600 && Text("BoardText").back() != 'b'; ++i) Frames(1);
      Frames(static_cast<int>(seconds * 60));
      Press(from);
      Press(to);
      Frames(1);  // the computer's turn begins
    }
    for (int i = 0; i < 300 && !Visible("Win"); ++i) Frames(1);
    ASSERT_TRUE(Visible("Win")) << Text("MoveList");
    ASSERT_EQ(Text("WinReason"), "Checkmate");
  }
  int Kept() const { return runtime->Prefs().GetInt("BEST_SCORE_EASY", -1); }
  int Played() const { return App().PlayGameController->m_Time; }

 private:
  std::optional<std::vector<std::string>> book_ = Chess_Usercontrol::clsChessEngine::lineText;
};

TEST_F(BestTimeTest, AWinKeepsItsTimeAtOnceAndTheCardSaysWhenItIsANewBest) {
  // The first win is a record; the game is closed on its card.
  MateTheComputer(2);
  const int first = Played();
  EXPECT_GE(first, 6);  // three moves 2 s apart
  const std::string firstText = Text("YourTime");
  EXPECT_EQ(Text("BestTimeLabel"), "New best!");
  EXPECT_EQ(Text("BestTime"), firstText);
  EXPECT_EQ(Kept(), first);
  // A slower win keeps the record and is no new best; the player goes Home.
  MateTheComputer(3);
  EXPECT_GT(Played(), first);
  EXPECT_EQ(Text("BestTimeLabel"), "Best time");
  EXPECT_EQ(Text("BestTime"), firstText);
  Press("WinHome");
  EXPECT_EQ(Kept(), first);
  // A faster one is the new record, and New match only starts the next match.
  MateTheComputer(0.5);
  const int fastest = Played();
  EXPECT_LT(fastest, first);
  EXPECT_EQ(Text("BestTimeLabel"), "New best!");
  EXPECT_EQ(Text("BestTime"), Text("YourTime"));
  EXPECT_EQ(Kept(), fastest);
  Press("WinNext");
  EXPECT_FALSE(Visible("Win"));
  EXPECT_EQ(Kept(), fastest);
  EXPECT_EQ(Played(), 0);
}

}  // namespace
}  // namespace shell::testing
