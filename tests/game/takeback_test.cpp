// Takebacks: the undo button of a one-player match takes back the player's
// last move and the computer's answer, never while the computer thinks and
// never its opening move alone; between two people it takes back the last
// move alone; a match with a takeback keeps no best time.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game_screen_fixture.h"

namespace game::testing {
namespace {

using namespace Chess_Usercontrol;

class TakebackTest : public GameScreenTest {
 protected:
  // A one-player match at Easy in which the player has moved and the
  // computer answered; the board as it stood before the player's move.
  BoardState MovedAndAnswered() {
    host.difficulty = GameDifficulty::Easy;
    StartMatch(GameMode::OnePlayer, true);
    const BoardState before = game->_BoardState;
    Move("d7", "d5");
    FinishComputerTurn();
    EXPECT_EQ(game->CurrentMove.size(), 2u);
    return before;
  }
};

TEST_F(TakebackTest, TheUndoButtonTakesBackTheMoveAndTheAnswer) {
  const BoardState before = MovedAndAnswered();
  EXPECT_FALSE(game->MoveList->text.empty());
  Tap("UndoBtn");
  Frames(40);  // the second ply goes back half a second after the first
  EXPECT_FALSE(game->isUndo);
  EXPECT_EQ(game->_BoardState, before);
  EXPECT_TRUE(game->CurrentMove.empty());
  EXPECT_EQ(game->arrFEN.size(), 1u);
  EXPECT_EQ(game->isWhite, Black);
  EXPECT_EQ(game->MoveList->text, "");
  EXPECT_EQ(PieceShown("d7"), "piece_white_pawn");
}

TEST_F(TakebackTest, NoTakebackWhileTheComputerThinksNorOfItsOpeningMoveAlone) {
  StartMatch(GameMode::OnePlayer, false);  // the computer opens
  ASSERT_TRUE(game->isThinking);
  game->UndoClick();
  EXPECT_FALSE(game->isUndo);
  FinishComputerTurn();
  game->UndoClick();
  EXPECT_FALSE(game->isUndo);
  EXPECT_EQ(game->CurrentMove.size(), 1u);
  // Once the player has moved and the computer thinks, still none.
  Move("e7", "e5");
  ASSERT_TRUE(game->isThinking);
  game->UndoClick();
  EXPECT_FALSE(game->isUndo);
  FinishComputerTurn();
  game->UndoClick();
  EXPECT_TRUE(game->isUndo);
}

// A button whose press would do nothing is drawn dimmed, its icon with it,
// and is inert: a tap on it reaches nothing, as the script dump reports.
TEST_F(TakebackTest, TheUndoAndPauseButtonsAreDimmedWhileAPressWouldDoNothing) {
  const auto state = [&](const char* name) {
    const platform::ScreenObject& button = *runtime->Find(name);
    const float opacity = button.picture->color.a;
    EXPECT_FLOAT_EQ(button.Find("Icon")->picture->color.a, opacity) << name;
    EXPECT_EQ(button.button->interactable, opacity == 1.0f) << name;
    return std::string(opacity == 1.0f ? "lit" : opacity == game->DimmedOpacity ? "dimmed" : "other");
  };
  struct Moment {
    const char* what;
    const char* undo;
    const char* pause;
  };
  const std::vector<std::pair<Moment, std::function<void()>>> moments = {
      {{"the computer opening", "dimmed", "lit"}, [&] { StartMatch(GameMode::OnePlayer, false); }},
      {{"before the player's first move", "dimmed", "lit"}, [&] { FinishComputerTurn(); }},
      {{"while the computer answers", "dimmed", "lit"}, [&] { Move("e7", "e5"); }},
      {{"after its answer", "lit", "lit"}, [&] { FinishComputerTurn(); }},
      {{"while the moves go back", "dimmed", "lit"}, [&] { Tap("UndoBtn"); }},
      {{"once they have gone back", "dimmed", "lit"}, [&] { Frames(40); }},
      {{"two players, nothing played", "dimmed", "lit"}, [&] { StartMatch(GameMode::TwoPlayer, false); }},
      {{"two players, a move played", "lit", "lit"}, [&] { Move("e2", "e4"); }},
      {{"after the mate", "dimmed", "dimmed"}, [&] {
         StartMatch(GameMode::OnePlayer, true);
         MateTheComputer();
       }},
  };
  for (const auto& [moment, play] : moments) {
    SCOPED_TRACE(moment.what);
    play();
    Frames(1);
    EXPECT_EQ(state("UndoBtn"), moment.undo);
    EXPECT_EQ(state("PauseBtn"), moment.pause);
  }
}

TEST_F(TakebackTest, TheSwitchShowsOrHidesTheUndoButtonEvenDuringAMatch) {
  host.takebacks = false;
  MovedAndAnswered();
  EXPECT_FALSE(runtime->Find("UndoBtn")->shown);
  game->UndoClick();
  EXPECT_FALSE(game->isUndo);
  host.takebacks = true;  // switched on in the settings opened over the match
  Frames(1);
  EXPECT_TRUE(runtime->Find("UndoBtn")->shown);
  Tap("UndoBtn");
  EXPECT_TRUE(game->isUndo);
  // Between two people the switch decides too.
  for (bool on : {true, false}) {
    host.takebacks = on;
    StartMatch(GameMode::TwoPlayer, true);
    Frames(1);
    EXPECT_EQ(runtime->Find("UndoBtn")->shown, on);
  }
}

TEST_F(TakebackTest, BetweenTwoPeopleEachPressTakesBackOneMove) {
  StartMatch(GameMode::TwoPlayer, true);
  const BoardState start = game->_BoardState;
  Tap("UndoBtn");  // nothing played yet
  EXPECT_EQ(game->_BoardState, start);
  EXPECT_EQ(game->Snapshot().takebacks, 0);
  // Side 1, drawn white, opens; the rules' squares are seen from black's end.
  Move("e7", "e5");
  Move("d2", "d4");
  const BoardState beforeCapture = game->_BoardState;
  Move("e5", "d4");
  ASSERT_EQ(Code("d4"), 11);
  ASSERT_EQ(game->MoveList->text, "1. d4 e5 2. dxe5");  // named from white's end of the board

  // The capture goes back, the pawn taken stands again and white moves again.
  Tap("UndoBtn");
  Frames(12);  // the glide back
  EXPECT_EQ(game->_BoardState, beforeCapture);
  EXPECT_EQ(PieceShown("d4"), "piece_black_pawn");
  EXPECT_EQ(PieceShown("e5"), "piece_white_pawn");
  EXPECT_EQ(game->isWhite, Black);
  EXPECT_EQ(game->arrFEN.size(), 3u);
  EXPECT_EQ(game->MoveList->text, "1. d4 e5");
  EXPECT_EQ(game->StatusText->text, "Two players \u00b7 white to move");
  // Then black's move: black moves again, and plays another.
  Tap("UndoBtn");
  Frames(12);
  EXPECT_EQ(game->isWhite, White);
  EXPECT_EQ(Code("d2"), 12);
  EXPECT_EQ(game->StatusText->text, "Two players \u00b7 black to move");
  Move("c2", "c4");
  EXPECT_EQ(Code("c4"), 12);
  EXPECT_EQ(game->MoveList->text, "1. d4 f5");
  EXPECT_EQ(game->Snapshot().takebacks, 2);
  // Back to the start and no further.
  Tap("UndoBtn");
  Tap("UndoBtn");
  Tap("UndoBtn");
  Frames(12);
  EXPECT_EQ(game->_BoardState, start);
  EXPECT_EQ(game->isWhite, Black);
  EXPECT_EQ(game->arrFEN.size(), 1u);
  EXPECT_EQ(game->Snapshot().takebacks, 4);
}

TEST_F(TakebackTest, AMatchWithATakebackKeepsNoBestTime) {
  MovedAndAnswered();
  Tap("UndoBtn");
  Frames(40);
  EXPECT_EQ(game->Snapshot().takebacks, 1);
  // The mate played from there on is won without a best time.
  MateTheComputer();
  EXPECT_TRUE(host.topScores.empty());
  EXPECT_FALSE(game->NewBestTime());
  game->SaveGame();
  EXPECT_TRUE(host.topScores.empty());
  // A new match starts without one, and its win keeps its time.
  StartMatch(GameMode::OnePlayer, true);
  EXPECT_EQ(game->Snapshot().takebacks, 0);
  MateTheComputer();
  EXPECT_EQ(host.topScores.size(), 1u);
}

}  // namespace
}  // namespace game::testing
