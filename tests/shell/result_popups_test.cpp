// The popups at the end of a match: cards under the board that leave it in
// view, with the buttons each mode calls for, labelled for what they do and
// spread over the card, and no room kept for details a mode leaves out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
      {"a puzzle drawn", GameMode::Puzzle, 4, PopUp::Draw, "Draw", {"DrawRetry", "DrawHome"}, "Retry", false},
      {"a match drawn", GameMode::TwoPlayer, 0, PopUp::Draw, "Draw", {"DrawRetry", "DrawHome"}, "New match", false},
  };
  const std::string all[] = {"WinNext", "WinRetry", "WinHome", "LoseRetry", "LoseHome", "DrawRetry", "DrawHome"};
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
    // The card stands under the board, which nothing covers.
    EXPECT_GE(box.y, Rect("Board").y + Rect("Board").h);
    const platform::ScreenObject* over = platform::script::DrawnOver(*runtime, Object("Board"));
    EXPECT_EQ(over, nullptr) << over->Path();
    popups.HidePopup();
  }
}

}  // namespace
}  // namespace shell::testing
