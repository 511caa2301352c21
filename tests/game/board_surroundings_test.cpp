// Around the board: the coordinates, the counters of taken pieces with the
// material lead, and the move list, as the match goes.
#include <string>
#include <utility>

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

// A row shows only the kinds taken, side by side from its first place
// (x -300 in the description), whatever their order in the row.
TEST_F(BoardSurroundingsTest, OnlyTheKindsTakenShowSideBySide) {
  const auto shownKinds = [&](const std::string& row) {
    std::string kinds;
    for (int k = 0; k < 5; ++k) {
      const platform::ScreenObject& kind = *runtime->Find(row + "Kind" + std::to_string(k));
      if (kind.shown) kinds += std::to_string(k) + "@" + std::to_string(static_cast<int>(kind.position.x)) + " ";
    }
    return kinds;
  };
  StartMatch(GameMode::TwoPlayer, false);
  EXPECT_EQ(shownKinds("TakenFromBlack"), "");
  EXPECT_EQ(shownKinds("TakenFromWhite"), "");
  // 1. Nc3 d5 2. Nxd5 Qxd5: a black pawn and a white knight taken.
  for (const auto& [from, to] : {std::pair{"b1", "c3"}, {"d7", "d5"}, {"c3", "d5"}, {"d8", "d5"}}) Move(from, to);
  EXPECT_EQ(shownKinds("TakenFromBlack"), "0@-300 ");
  EXPECT_EQ(shownKinds("TakenFromWhite"), "2@-300 ");
  // 3. e4 Qxe4+: a white pawn as well, before the knight.
  Move("e2", "e4");
  Move("d5", "e4");
  EXPECT_EQ(shownKinds("TakenFromWhite"), "0@-300 2@-184 ");
  // Taken back, the pawn is gone from the row again and the knight moves up.
  Tap("UndoBtn");
  Frames(2);
  EXPECT_EQ(shownKinds("TakenFromWhite"), "2@-300 ");
}

// Drawn in the board's order: a king's check glow under the selection's
// frame (a king selected in check still shows it is chosen), both under
// the squares' pieces.
TEST_F(BoardSurroundingsTest, TheCheckGlowIsDrawnUnderTheSelectionAndThePieces) {
  StartMatch(GameMode::TwoPlayer, false);
  const auto& children = runtime->Find("Board")->Children();
  const auto at = [&](const std::string& name) {
    for (std::size_t i = 0; i < children.size(); ++i)
      if (children[i]->name == name) return i;
    ADD_FAILURE() << name << " is not on the board";
    return children.size();
  };
  for (const char* glow : {"KingMarkSideOne", "KingMarkSideTwo"}) {
    EXPECT_LT(at(glow), at("Selecting")) << glow;
    EXPECT_LT(at("Selecting"), at("e1")) << glow;
  }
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

TEST_F(BoardSurroundingsTest, TheCaptureThatEndsAMatchIsCountedBeforeItsResult) {
  struct Case {
    const char* what;
    const char* level;
    std::vector<std::pair<const char*, const char*>> moves;  // side 1's, played first
    const char* promote;                                      // the chooser's button, if the last move promotes
    const char* takenFromBlack;  // side 2 drawn black: the pieces it is missing, the one taken among them
    const char* moveList;        // named from white's side, side 1's
  };
  const Case cases[] = {
      // Side 2's king on h1 is hemmed in by its pawn on h2 and side 1's king
      // on f2; side 1's rook takes the knight on b1 with mate.
      {"a mate that takes", "0-0-0-5;0-0-1-0;0-7-1-0;0-6-0-2;1-2-1-5;1-0-2-0;1-6-7-3;", {{"b8", "b1"}}, nullptr,
       "62221", "1. Rxg8#"},
      // Side 2's king on h1, its pawn on h2 blocked by side 1's on h3 and its
      // rook on c1; side 1's king on f3 holds g2, and the pawn of b2 takes the
      // rook, becoming a queen that mates along the first rank.
      {"a promotion that takes and mates", "0-0-0-5;0-0-1-0;0-5-0-3;1-2-2-5;1-0-2-0;1-6-1-0;", {{"b2", "c1"}},
       "PromoteQueen", "72221", "1. gxf8=Q#"},
      // Side 2's king on h1, left in check by the queen on g2 that side 1's
      // king on f3 guards, is taken: kings are not counted, the move is listed.
      {"a king taken", "0-0-0-5;1-1-1-4;1-2-2-5;", {{"g2", "h1"}}, nullptr, "82221", "1. Qxa8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.levels = {c.level};
    StartMatch(GameMode::Puzzle, true);
    for (const auto& [from, to] : c.moves) Move(from, to);
    if (c.promote) Tap(c.promote);
    ASSERT_EQ(game->CurrentStatus, GameStatus::BlackWin);
    EXPECT_EQ(Counts(game->ChessWhiteCount), c.takenFromBlack);
    EXPECT_EQ(Text("MoveList"), c.moveList);
    EXPECT_TRUE(host.popups.empty());  // all this while the last move is in view
  }
}

TEST_F(BoardSurroundingsTest, TheMoveListFollowsTheMatchAndItsUndo) {
  host.levels = {kPromotionLevel};
  StartMatch(GameMode::Puzzle, true);
  EXPECT_EQ(Text("MoveList"), "");
  // Seen from white's side the kings go from a1 to b1 and from h1 to g1,
  // and the pawn of e7 takes on f8.
  MoveWithBookReply("h8", "g8", "a8b8");
  EXPECT_EQ(Text("MoveList"), "1. Kb1 Kg1");
  // The promotion is listed once its piece is chosen, not as the pawn lands.
  Move("d2", "c1");
  ASSERT_TRUE(game->PhongCap->shown);
  EXPECT_EQ(Text("MoveList"), "1. Kb1 Kg1");
  Tap("PromoteRook");
  EXPECT_EQ(Text("MoveList"), "1. Kb1 Kg1 2. exf8=R");
  FinishComputerTurn();
  Tap("UndoBtn");
  Frames(40);
  EXPECT_EQ(Text("MoveList"), "1. Kb1 Kg1");
}

}  // namespace
}  // namespace game::testing
