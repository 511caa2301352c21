// Around the board: the coordinates, the counters of taken pieces with the
// material lead, and the move list, as the match goes.
#include "game_screen_fixture.h"

namespace game::testing {
namespace {

using namespace Chess_Usercontrol;

// Side 1's pawn on d2 takes side 2's rook on c1 and promotes; the kings
// stand on h8 and a8.
constexpr const char* kPromotionLevel = "1-4-1-0;0-5-0-3;1-0-7-5;0-7-7-5;";

class BoardSurroundingsTest : public GameScreenTest {
 protected:
  std::string Text(const std::string& name) { return runtime->Find(name)->text->text; }
  // The digits the five counters of a row show: pawn, bishop, knight, rook, queen.
  std::string Counts(const std::vector<platform::ScreenObject*>& counters) {
    std::string digits;
    for (const platform::ScreenObject* counter : counters) digits += counter->picture->picture.name.back();
    return digits;
  }
};

TEST_F(BoardSurroundingsTest, TheCoordinatesNameTheSquaresAsTheSideDrawnWhiteSeesThem) {
  struct Case {
    bool mineWhite;
    const char* files;  // along the bottom edge, left to right
    const char* ranks;  // along the left edge, top to bottom
  };
  for (const Case& c : {Case{false, "hgfedcba", "12345678"}, Case{true, "abcdefgh", "87654321"}}) {
    StartMatch(GameMode::TwoPlayer, c.mineWhite);
    std::string files, ranks;
    for (int i = 1; i <= 8; ++i) {
      files += Text("FileLabel" + std::to_string(i));
      ranks += Text("RankLabel" + std::to_string(i));
    }
    EXPECT_EQ(files, c.files);
    EXPECT_EQ(ranks, c.ranks);
  }
}

TEST_F(BoardSurroundingsTest, EachRowOfCountersStandsBesideTheSideThatTookThosePieces) {
  // The row of black pieces taken is white's: at the top while side 2 plays
  // white, at the bottom when side 1 does.
  StartMatch(GameMode::TwoPlayer, false);
  EXPECT_LT(runtime->CentreOf(*runtime->Find("TakenFromBlack")).y, runtime->CentreOf(*runtime->Find("Board")).y);
  EXPECT_GT(runtime->CentreOf(*runtime->Find("TakenFromWhite")).y, runtime->CentreOf(*runtime->Find("Board")).y);
  StartMatch(GameMode::TwoPlayer, true);
  EXPECT_GT(runtime->CentreOf(*runtime->Find("TakenFromBlack")).y, runtime->CentreOf(*runtime->Find("Board")).y);
  EXPECT_LT(runtime->CentreOf(*runtime->Find("TakenFromWhite")).y, runtime->CentreOf(*runtime->Find("Board")).y);
}

TEST_F(BoardSurroundingsTest, APuzzleStartsWithThePiecesMissingFromAFullSetCounted) {
  host.levels = {kPromotionLevel};
  StartMatch(GameMode::Puzzle, true);
  // Side 1 (white) has a pawn and its king, side 2 (black) a rook and its king.
  EXPECT_EQ(Counts(game->ChessBlackCount), "72221");
  EXPECT_EQ(Counts(game->ChessWhiteCount), "82211");
  EXPECT_EQ(Text("TakenFromBlackLead"), "");
  EXPECT_EQ(Text("TakenFromWhiteLead"), "+4");
}

TEST_F(BoardSurroundingsTest, APromotionIsCountedAtOnceAndItsPawnIsNotTaken) {
  host.levels = {kPromotionLevel};
  StartMatch(GameMode::Puzzle, true);
  Move("d2", "c1");
  ASSERT_TRUE(game->PhongCap->shown);
  Tap("PromoteQueen");
  // Before the computer answers: the rook is taken, the pawn became a queen.
  EXPECT_TRUE(game->isThinking);
  EXPECT_EQ(Counts(game->ChessBlackCount), "72221");
  EXPECT_EQ(Counts(game->ChessWhiteCount), "82221");
  EXPECT_EQ(Text("TakenFromBlackLead"), "+9");
  EXPECT_EQ(Text("TakenFromWhiteLead"), "");
}

TEST_F(BoardSurroundingsTest, TheMoveListFollowsTheMatchAndItsUndo) {
  host.levels = {kPromotionLevel};
  StartMatch(GameMode::Puzzle, true);
  EXPECT_EQ(Text("MoveList"), "");
  // Seen from white's side the kings go from a1 to b1 and from h1 to g1,
  // and the pawn of e7 takes on f8.
  MoveWithBookReply("h8", "g8", "a8b8");
  EXPECT_EQ(Text("MoveList"), "1. Kb1 Kg1");
  Move("d2", "c1");
  Tap("PromoteRook");
  EXPECT_EQ(Text("MoveList"), "1. Kb1 Kg1 2. exf8=R");
  FinishComputerTurn();
  Tap("UndoBtn");
  Frames(40);
  EXPECT_EQ(Text("MoveList"), "1. Kb1 Kg1");
}

}  // namespace
}  // namespace game::testing
