// Two players across a table: with the switch on, side 2's pieces, the row
// of counters at the top and the clock are drawn upside down for the player
// on the far side, in the two-player mode only.
#include "game_screen_fixture.h"

namespace game::testing {
namespace {

using namespace Chess_Usercontrol;

class FaceToFaceTest : public GameScreenTest {
 protected:
  bool TurnedOnScreen(const std::string& name) { return runtime->TurnedOf(*runtime->Find(name)); }
  bool PieceTurned(const std::string& square) { return TurnedOnScreen("Game/Board/" + square + "/Piece"); }
};

TEST_F(FaceToFaceTest, TheFarSidesPiecesCountersAndClockFaceItsPlayer) {
  host.faceToFace = true;
  for (const bool mineWhite : {false, true}) {
    SCOPED_TRACE(mineWhite ? "side 1 plays white" : "side 2 plays white");
    StartMatch(GameMode::TwoPlayer, mineWhite);
    EXPECT_TRUE(PieceTurned("e1"));   // side 2's king
    EXPECT_TRUE(PieceTurned("a2"));   // and a pawn
    EXPECT_FALSE(PieceTurned("e8"));  // side 1's king
    EXPECT_FALSE(PieceTurned("h7"));
    EXPECT_TRUE(TurnedOnScreen("TimeText"));
    // The row at the top, whichever it is, faces the far side.
    const char* top = mineWhite ? "TakenFromWhite" : "TakenFromBlack";
    const char* bottom = mineWhite ? "TakenFromBlack" : "TakenFromWhite";
    EXPECT_TRUE(TurnedOnScreen(std::string(top) + "0"));
    EXPECT_FALSE(TurnedOnScreen(std::string(bottom) + "0"));
    EXPECT_FALSE(TurnedOnScreen("StatusText"));
    // The near side reads the clock again under the board, upright.
    EXPECT_TRUE(runtime->Find("NearTimeText")->shown);
    EXPECT_FALSE(TurnedOnScreen("NearTimeText"));
  }
}

// Each side reads the clock facing it, second by second, until the match
// ends and its result's card, then its review, take the near side's place
// under the board.
TEST_F(FaceToFaceTest, EachSideReadsTheClockFacingIt) {
  host.faceToFace = true;
  StartMatch(GameMode::TwoPlayer, false);  // side 2 moves first
  const auto reading = [&](const char* name) { return runtime->Find(name)->text->text; };
  EXPECT_EQ(reading("NearTimeText"), "00:00");
  Frames(61 + 60 * 64);  // a minute and five seconds of game time
  EXPECT_EQ(reading("TimeText"), "01:05");
  EXPECT_EQ(reading("NearTimeText"), "01:05");
  PlayMoves({{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}});
  ASSERT_EQ(game->CurrentStatus, GameStatus::BlackWin);
  EXPECT_FALSE(runtime->Find("NearTimeText")->shown);
  WaitForPopup();
  host.popupShown = false;
  game->ButtonReview();
  EXPECT_FALSE(runtime->Find("NearTimeText")->shown);
  game->NewGame();
  EXPECT_TRUE(runtime->Find("NearTimeText")->shown);
  EXPECT_EQ(reading("NearTimeText"), "00:00");
}

TEST_F(FaceToFaceTest, APieceStaysTurnedAsItMovesAndGlides) {
  host.faceToFace = true;
  StartMatch(GameMode::TwoPlayer, false);  // side 2 moves first
  Move("e2", "e4");
  EXPECT_TRUE(TurnedOnScreen("GlidePiece"));
  Frames(20);
  EXPECT_TRUE(PieceTurned("e4"));
  Move("d7", "d5");
  EXPECT_FALSE(TurnedOnScreen("GlidePiece"));
  Frames(20);
  // Side 2 takes side 1's pawn: the taker turned, the one taken fading upright.
  Move("e4", "d5");
  EXPECT_TRUE(PieceTurned("d5"));
  EXPECT_FALSE(TurnedOnScreen("FadePiece"));
}

TEST_F(FaceToFaceTest, SideTwoPromotesFacingTheChooser) {
  host.faceToFace = true;
  StartMatch(GameMode::TwoPlayer, false);
  // Side 2's pawn of h2 takes its way to g8 while side 1 moves its a-pawn.
  const char* moves[][2] = {{"h2", "h4"}, {"g7", "g5"}, {"h4", "g5"}, {"a7", "a6"}, {"g5", "g6"},
                            {"a6", "a5"}, {"g6", "h7"}, {"a5", "a4"}, {"h7", "g8"}};
  for (const auto& [from, to] : moves) {
    Move(from, to);
    Frames(20);
  }
  ASSERT_TRUE(game->PhongCap->shown);
  EXPECT_TRUE(game->PhongCap->turned);
  Tap("PromoteQueen");
  EXPECT_EQ(Code("g8"), 52);
  EXPECT_TRUE(PieceTurned("g8"));
}

TEST_F(FaceToFaceTest, NothingIsTurnedAgainstTheComputerOrWithTheSwitchOff) {
  host.faceToFace = true;
  StartMatch(GameMode::OnePlayer, true);
  EXPECT_FALSE(PieceTurned("e1"));
  EXPECT_FALSE(TurnedOnScreen("TimeText"));
  host.faceToFace = false;
  StartMatch(GameMode::TwoPlayer, true);
  EXPECT_FALSE(PieceTurned("e1"));
  // Switched on over the match: the far side turns at the next frame, and back.
  host.faceToFace = true;
  Frames(1);
  EXPECT_TRUE(PieceTurned("e1"));
  EXPECT_TRUE(TurnedOnScreen("TimeText"));
  host.faceToFace = false;
  Frames(1);
  EXPECT_FALSE(PieceTurned("e1"));
  EXPECT_FALSE(TurnedOnScreen("TimeText"));
  EXPECT_FALSE(runtime->Find("NearTimeText")->shown);  // one clock, read by both
}

}  // namespace
}  // namespace game::testing
