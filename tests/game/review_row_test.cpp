// The row of moves of a review: the move in view on its chip, the row full
// of the moves around it, the chip moving to the row's end near the
// match's ends as a scrolled list's would, and a short match shown whole.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game_screen_fixture.h"

namespace game::testing {
namespace {

using namespace Chess_Usercontrol;

class ReviewRowTest : public GameScreenTest {
 protected:
  // Plays the moves between two people and opens the review of the match.
  void Review(const std::vector<std::pair<std::string, std::string>>& moves) {
    StartMatch(GameMode::TwoPlayer, false);
    for (const auto& [from, to] : moves) Move(from, to);
    ASSERT_NE(game->CurrentStatus, GameStatus::NowPlaying);
    WaitForPopup();
    host.popupShown = false;
    game->ButtonReview();
    Frames(30);
    ASSERT_TRUE(game->ReviewMoves->shown);
  }
  // The shown texts of the row, left to right, each with its centre from
  // the row's middle; the chip's centre the same way.
  std::vector<std::pair<std::string, float>> Row() const {
    std::vector<std::pair<std::string, float>> row;
    const float middle = runtime->CentreOf(*game->ReviewMoves).x;
    for (const platform::ScreenObject* text : game->ReviewMoveTexts)
      if (text->shown) row.emplace_back(text->text->text, runtime->CentreOf(*text).x - middle);
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return row;
  }
  float Chip() const { return runtime->CentreOf(*game->ReviewMoveMark).x - runtime->CentreOf(*game->ReviewMoves).x; }
};

// The scholar's mate, 1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7#: eight steps
// with the start. The row is 692 wide: the chip 180, the other slots 120,
// 8 apart, so that with the chip in the middle slot the centres stand at
// -286, -158, 0, 158, 286, in the first -256, -98, 30, 158, 286 and in the
// second -286, -128, 30, 158, 286 (worked out from those widths).
TEST_F(ReviewRowTest, TheRowStaysFullAndTheChipGoesToItsEndNearTheMatchsEnds) {
  Review({{"e2", "e4"}, {"e7", "e5"}, {"f1", "c4"}, {"b8", "c6"}, {"d1", "h5"}, {"g8", "f6"}, {"h5", "f7"}});
  using Texts = std::vector<std::pair<std::string, float>>;
  struct Case {
    int step;
    Texts row;
    float chip;
  };
  const Case cases[] = {
      {7, {{"2. Bc4", -286}, {"Nc6", -158}, {"3. Qh5", -30}, {"Nf6", 98}, {"4. Qxf7#", 256}}, 256},
      {6, {{"2. Bc4", -286}, {"Nc6", -158}, {"3. Qh5", -30}, {"3... Nf6", 128}, {"4. Qxf7#", 286}}, 128},
      {3, {{"1. e4", -286}, {"e5", -158}, {"2. Bc4", 0}, {"Nc6", 158}, {"3. Qh5", 286}}, 0},
      {1, {{"Start", -286}, {"1. e4", -128}, {"e5", 30}, {"2. Bc4", 158}, {"Nc6", 286}}, -128},
      {0, {{"Start", -256}, {"1. e4", -98}, {"e5", 30}, {"2. Bc4", 158}, {"Nc6", 286}}, -256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    game->ReviewFirst();
    game->ReviewBy(c.step);
    const Texts row = Row();
    ASSERT_EQ(row.size(), c.row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
      EXPECT_EQ(row[i].first, c.row[i].first) << i;
      EXPECT_NEAR(row[i].second, c.row[i].second, 0.5) << i;
    }
    EXPECT_NEAR(Chip(), c.chip, 0.5);
  }
  // A tap on a move of the row goes to it, near an end as in the middle.
  game->ReviewFirst();
  Tap("ReviewMoveAfter4");
  EXPECT_EQ(runtime->Find("ReviewMoveNow")->text->text, "2... Nc6");
}

// The fool's mate between two people, 1. f3 e5 2. g4 Qh4#, has five steps
// with the start, as many as the row's slots; a match of three steps is
// shown whole, centred: 180 + 2 x 128 wide, its centres at -158, 0, 158
// with the chip in the middle.
TEST_F(ReviewRowTest, AMatchShorterThanTheRowIsShownWholeAndCentred) {
  Review({{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}});
  game->ReviewFirst();
  EXPECT_NEAR(Chip(), -256, 0.5);
  EXPECT_EQ(Row().size(), 5u);
  // Side 1, drawn black, mates with its first move: b4 to b2 against the
  // king on a1, the player moving first when drawn white.
  host.levels = {"0-7-0-5;1-5-1-5;1-6-3-4;"};
  StartMatch(GameMode::Puzzle, true);
  Move("b4", "b2");
  ASSERT_EQ(game->CurrentStatus, GameStatus::BlackWin);
  WaitForPopup();
  host.popupShown = false;
  game->ButtonReview();
  // Two steps: 180 + 128 wide, from -154: the start at -94, the chip at 64.
  const auto row = Row();
  ASSERT_EQ(row.size(), 2u);
  EXPECT_EQ(row[0].first, "Start");
  EXPECT_NEAR(row[0].second, -94, 0.5);
  EXPECT_NEAR(row[1].second, 64, 0.5);
  EXPECT_NEAR(Chip(), 64, 0.5);
}

}  // namespace
}  // namespace game::testing
