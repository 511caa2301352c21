// A puzzle on the game screen: the computer's best defence whatever the
// difficulty, a wrong move told and taken back, the hint and its cap on the
// stars, the solution played to the mate, and a solve graded at its mating
// move.
#include "game_screen_fixture.h"

namespace game::testing {
namespace {

using namespace Chess_Usercontrol;

// Side 2's king on a1, whose one move is to a2; side 1's king on c1 and rook
// on h1. Only the rook to h3 mates in two: the king goes back to a1 and the
// rook mates on a3.
constexpr const char* kRookLift = "0-7-0-5;1-5-0-5;1-0-0-3;";
constexpr const char* kAfterTheOpening = "8/8/8/8/8/8/K7/2k4r/ b";
// Side 2's king on h1, hemmed in by its pawn on h2 (blocked by side 1's
// pawn on h3) and side 1's king on f2; its pawn on a2 has the only moves.
// Side 1's rook on b8 mates on b1 whatever side 2 plays first, and still
// does after a waiting move such as the rook to b7.
constexpr const char* kBackRank = "0-0-0-5;0-0-1-0;0-7-1-0;1-2-1-5;1-0-2-0;1-6-7-3;";
// Side 2's king on a1 and pawn on d2, side 1's king on c1 and rook on f3:
// d2-d3 shuts the rook's rank and holds out longest (d2-d4 and Ka2 are
// mated sooner).
constexpr const char* kShutTheRank = "0-7-0-5;0-4-1-0;1-5-0-5;1-2-2-3;";
// The computer opens with its rook from a3 to c3, checking side 1's king on
// c4, which takes it; side 2's king on a4 then has only a3, and side 1's
// rook on f5 mates on a5.
constexpr const char* kOpeningCheck = "1-6-5-0;1-2-4-3;0-7-3-5;1-5-3-5;0-7-2-3;";

class PuzzleTest : public GameScreenTest {
 protected:
  // The puzzle set up with the computer opening, its first move made.
  void StartPuzzle(const char* record) {
    host.levels = {record};
    StartMatch(GameMode::Puzzle, false);
    FinishComputerTurn();
    Frames(2);
  }
  std::string BoardText() const { return game->BoardText->text; }
  // The time bar's stars drawn lit.
  int LitTimeStars() const {
    int lit = 0;
    for (const platform::ScreenObject* star : game->TimeStars) lit += star->picture->picture.name == "star";
    return lit;
  }
  bool Shown(const std::string& name) const { return runtime->Find(name)->shown; }
  // Runs frames until the wrong-move bar shows; the frames it took.
  int FramesUntilWrongMoveBar() {
    int frames = 0;
    for (; frames < 60 && !Shown("WrongMoveBar"); ++frames) Frames(1);
    return frames;
  }
  void Solve() {
    Move("h1", "h3");
    FinishComputerTurn();
    Move("h3", "a3");
  }
};

TEST_F(PuzzleTest, TheComputerDefendsItsBestWhateverTheDifficulty) {
  host.difficulty = GameDifficulty::Easy;  // a random move elsewhere
  for (std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    runtime->Random().Seed(seed);
    StartPuzzle(kShutTheRank);
    EXPECT_EQ(Code("d3"), 12) << seed;
    EXPECT_EQ(Code("d2"), 0) << seed;
  }
}

TEST_F(PuzzleTest, AWrongMoveIsToldWithinASecondAndARightOneIsNot) {
  StartPuzzle(kRookLift);
  ASSERT_EQ(BoardText(), kAfterTheOpening);
  EXPECT_TRUE(Shown("HintBtn"));
  Move("h1", "h8");
  EXPECT_LT(FramesUntilWrongMoveBar(), 60);
  EXPECT_EQ(game->StatusText->text, "Not the winning move");
  EXPECT_FALSE(Shown("HintBtn"));
  FinishComputerTurn();
  EXPECT_EQ(game->StatusText->text, "Not the winning move");

  StartPuzzle(kRookLift);
  Move("h1", "h3");
  FinishComputerTurn();
  Frames(30);
  EXPECT_FALSE(Shown("WrongMoveBar"));
  EXPECT_EQ(game->StatusText->text, "Puzzle 1 \u00b7 Mate in 1 \u00b7 Black to move");
}

TEST_F(PuzzleTest, TheLineUnderTheBoardStatesTheGoalAndWhoseMoveItIs) {
  // The computer opens: it says so, then the goal and the side to move by
  // the colours drawn (side 1 black), the computer's side while it answers.
  host.levels = {kRookLift};
  StartMatch(GameMode::Puzzle, false);
  ASSERT_TRUE(game->isThinking);
  EXPECT_EQ(game->StatusText->text, "Puzzle 1 \u00b7 the computer moves first");
  FinishComputerTurn();
  Frames(2);
  EXPECT_EQ(game->StatusText->text, "Puzzle 1 \u00b7 Mate in 2 \u00b7 Black to move");
  // The goal counts the moves left down as the right ones are made.
  Move("h1", "h3");
  ASSERT_TRUE(game->isThinking);
  EXPECT_EQ(game->StatusText->text, "Puzzle 1 \u00b7 Mate in 1 \u00b7 White to move");
  FinishComputerTurn();
  EXPECT_EQ(game->StatusText->text, "Puzzle 1 \u00b7 Mate in 1 \u00b7 Black to move");
  // A move that does not mate leaves no moves for the goal to name.
  Move("h3", "h4");
  EXPECT_EQ(game->StatusText->text, "Puzzle 1 \u00b7 White to move");

  // In check the goal stays, the check said with the side to move.
  host.levels = {kOpeningCheck};
  StartMatch(GameMode::Puzzle, false);
  FinishComputerTurn();
  Frames(2);
  ASSERT_EQ(BoardText(), "8/8/1p6/5r2/K1k5/2R5/8/8/ b");
  EXPECT_EQ(game->StatusText->text, "Puzzle 1 \u00b7 Mate in 2 \u00b7 Black in check");
  Move("c4", "c3");
  EXPECT_EQ(game->StatusText->text, "Puzzle 1 \u00b7 Mate in 1 \u00b7 White to move");
  FinishComputerTurn();
  EXPECT_EQ(game->StatusText->text, "Puzzle 1 \u00b7 Mate in 1 \u00b7 Black to move");
  Move("f5", "a5");
  EXPECT_EQ(game->CurrentStatus, GameStatus::BlackWin);

  // The player opens, side 1 drawn white.
  host.levels = {kBackRank};
  StartMatch(GameMode::Puzzle, true);
  Frames(2);
  EXPECT_EQ(game->StatusText->text, "Puzzle 1 \u00b7 Mate in 1 \u00b7 White to move");
}

TEST_F(PuzzleTest, AMateAfterAWrongMoveLeftStandingGetsOneStarAtMost) {
  struct Case {
    const char* what;
    bool tryAgain;
    int stars;
  };
  for (const Case& c : std::vector<Case>{{"played on", false, 1}, {"taken back with Try again", true, 3}}) {
    SCOPED_TRACE(c.what);
    host.current = std::make_shared<MapData>(1, 1, 0, 0);
    StartPuzzle(kBackRank);
    Move("b8", "b7");
    FramesUntilWrongMoveBar();
    ASSERT_TRUE(Shown("WrongMoveBar"));
    FinishComputerTurn();
    if (c.tryAgain) {
      Tap("TryAgain");
      Frames(60);
      ASSERT_FALSE(Shown("WrongMoveBar"));
    }
    int lit = 0;
    for (const platform::ScreenObject* star : game->TimeStars) lit += star->picture->picture.name == "star";
    EXPECT_EQ(lit, c.stars);
    Move(c.tryAgain ? "b8" : "b7", "b1");
    EXPECT_EQ(game->CurrentStatus, GameStatus::BlackWin);
    EXPECT_EQ(game->PuzzleStarsEarned(), c.stars);
    ASSERT_TRUE(host.current);
    EXPECT_EQ(host.current->Star, c.stars);
  }
}

TEST_F(PuzzleTest, TryAgainPutsTheBoardBackAndThePuzzleGoesOn) {
  for (bool whileThinking : {true, false}) {
    SCOPED_TRACE(whileThinking ? "the computer still thinking" : "after its answer");
    StartPuzzle(kRookLift);
    Move("h1", "h8");
    FramesUntilWrongMoveBar();
    ASSERT_TRUE(Shown("WrongMoveBar"));
    if (whileThinking) {
      ASSERT_TRUE(game->isThinking);
      game->ButtonTryAgain();
    } else {
      FinishComputerTurn();
      ASSERT_EQ(game->CurrentMove.size(), 3u);
      Tap("TryAgain");
    }
    FinishComputerTurn();
    Frames(60);
    EXPECT_EQ(BoardText(), kAfterTheOpening);
    EXPECT_EQ(game->CurrentMove.size(), 1u);
    EXPECT_EQ(game->arrFEN.size(), 2u);
    EXPECT_FALSE(Shown("WrongMoveBar"));
    EXPECT_TRUE(Shown("HintBtn"));
    EXPECT_EQ(game->StatusText->text, "Puzzle 1 \u00b7 Mate in 2 \u00b7 Black to move");
    Solve();
    EXPECT_EQ(game->CurrentStatus, GameStatus::BlackWin);
  }
}

// The hint button is lit while a press would mark a piece: dimmed and inert
// once the hint shows, and again while the computer answers the move.
TEST_F(PuzzleTest, TheHintMarksTheWinningPieceAndCapsTheStarsAtTwo) {
  const auto expectHintUsable = [&](bool usable, const char* when) {
    Frames(1);
    const platform::ScreenObject& button = *runtime->Find("HintBtn");
    EXPECT_EQ(button.button->interactable, usable) << when;
    EXPECT_EQ(button.picture->color.a, usable ? 1.0f : game->DimmedOpacity) << when;
    EXPECT_EQ(button.Find("Label")->text->color.a, usable ? 1.0f : game->DimmedOpacity) << when;
  };
  StartPuzzle(kRookLift);
  EXPECT_EQ(game->PuzzleStarsEarned(), 3);
  expectHintUsable(true, "at the start");
  Tap("HintBtn");
  Frames(2);
  ASSERT_TRUE(Shown("HintMark"));
  EXPECT_EQ(runtime->CentreOf(*runtime->Find("HintMark")).x, runtime->CentreOf(*runtime->Find("h1")).x);
  EXPECT_EQ(runtime->CentreOf(*runtime->Find("HintMark")).y, runtime->CentreOf(*runtime->Find("h1")).y);
  EXPECT_EQ(game->PuzzleStarsEarned(), 2);
  ASSERT_EQ(game->TimeStars.size(), 3u);
  EXPECT_EQ(game->TimeStars[1]->picture->picture.name, "star");
  EXPECT_EQ(game->TimeStars[2]->picture->picture.name, "star_empty");
  expectHintUsable(false, "with the hint shown");
  Move("h1", "h3");
  EXPECT_FALSE(Shown("HintMark"));
  expectHintUsable(false, "while the computer answers");
  FinishComputerTurn();
  expectHintUsable(true, "at the next turn");
  Move("h3", "a3");
  WaitForPopup();
  EXPECT_EQ(host.popups, std::vector<PopUp>{PopUp::Win});
  ASSERT_TRUE(host.current);
  EXPECT_EQ(host.current->Star, 2);
}

TEST_F(PuzzleTest, TheTimeBarsStarsFollowTheClock) {
  StartPuzzle(kRookLift);
  // With 180 s to the unit: three stars under 6:00, two under 9:00, then one.
  for (const auto& [seconds, lit] : std::vector<std::pair<int, int>>{{0, 3}, {359, 3}, {360, 2}, {539, 2}, {540, 1}}) {
    game->m_Time = seconds - 1;
    game->AddTime();
    int shown = 0;
    for (const platform::ScreenObject* star : game->TimeStars) shown += star->picture->picture.name == "star";
    EXPECT_EQ(shown, lit) << seconds;
  }
}

// The bar never shows more than the grade a solve can still get: held at
// the three-star mark after a hint, empty while a wrong move stands, and
// empty with no star lit once the solution has been asked for.
TEST_F(PuzzleTest, TheTimeBarAndItsStarsTellTheGradeASolveCanStillGet) {
  StartPuzzle(kRookLift);
  const auto expectBar = [&](float fill, int stars, const char* when) {
    int lit = 0;
    for (const platform::ScreenObject* star : game->TimeStars) lit += star->picture->picture.name == "star";
    EXPECT_NEAR(game->CooldownBar->fill, fill, 0.01f) << when;
    EXPECT_EQ(lit, stars) << when;
  };
  expectBar(1, 3, "at the start");
  Tap("HintBtn");
  Frames(2);
  expectBar(1.0f / 3, 2, "after the hint");
  Move("h1", "h8");
  FramesUntilWrongMoveBar();
  expectBar(0, 1, "with the wrong move standing");
  FinishComputerTurn();
  Tap("TryAgain");
  Frames(60);
  ASSERT_FALSE(Shown("WrongMoveBar"));
  expectBar(1.0f / 3, 2, "after Try again");
  Move("h1", "h8");
  FramesUntilWrongMoveBar();
  FinishComputerTurn();
  Tap("ShowSolution");
  expectBar(0, 0, "as the solution starts");
  for (int frame = 0; frame < 600 && !Shown("SolutionBar"); ++frame) Frames(1);
  expectBar(0, 0, "once it is played");
}

TEST_F(PuzzleTest, TheSolutionPlaysToTheMateAMoveEvery0_8SecondsAndSolvesNothing) {
  StartPuzzle(kRookLift);
  Move("h1", "h8");
  FramesUntilWrongMoveBar();
  FinishComputerTurn();
  Tap("ShowSolution");
  EXPECT_FALSE(Shown("WrongMoveBar"));
  // The attempt is over: nothing is left to pause, hint or take back, and
  // each of those buttons says so, while the solution plays and once it has.
  const auto expectNothingToPress = [&](const char* when) {
    SCOPED_TRACE(when);
    Frames(1);
    for (const char* name : {"PauseBtn", "UndoBtn"}) ExpectDimmedAndInert(name);
    EXPECT_FALSE(Shown("HintBtn"));
    Tap("PauseBtn");
    game->ButtonPause();
    EXPECT_TRUE(host.popups.empty());
  };
  expectNothingToPress("as the solution starts");
  // The wrong move and its answer go back first; then the line, a move at a time.
  std::vector<int> movedAt;
  std::size_t moves = game->CurrentMove.size();
  for (int frame = 0; frame < 600 && !Shown("SolutionBar"); ++frame) {
    Frames(1);
    if (game->CurrentMove.size() > moves) movedAt.push_back(frame);
    moves = game->CurrentMove.size();
  }
  ASSERT_TRUE(Shown("SolutionBar"));
  expectNothingToPress("once it has been played");
  EXPECT_EQ(BoardText(), "8/8/8/8/8/r7/8/K1k5/ w");  // Rh3, Ka1, Ra3 mate
  ASSERT_EQ(movedAt.size(), 3u);
  EXPECT_NEAR(movedAt[1] - movedAt[0], 48, 1);
  EXPECT_NEAR(movedAt[2] - movedAt[1], 48, 1);
  EXPECT_EQ(game->StatusText->text, "Checkmate \u00b7 solution shown");
  EXPECT_TRUE(host.popups.empty());
  EXPECT_EQ(host.solvesRecorded, 0);
  EXPECT_FALSE(host.current);
  // Retry starts it afresh.
  Tap("SolutionRetry");
  FinishComputerTurn();
  Frames(2);
  EXPECT_EQ(BoardText(), kAfterTheOpening);
  EXPECT_FALSE(Shown("SolutionBar"));
  EXPECT_TRUE(Shown("HintBtn"));
  EXPECT_EQ(game->CurrentStatus, GameStatus::NowPlaying);
}

// Pause is inert while the solution plays, so the back key leaves for the
// menu, as it does from the bar under a played solution; the rest of the
// line is not played behind the menu.
TEST_F(PuzzleTest, TheBackKeyWhileTheSolutionPlaysGoesHomeAndStopsIt) {
  StartPuzzle(kRookLift);
  Move("h1", "h8");
  FramesUntilWrongMoveBar();
  FinishComputerTurn();
  Tap("ShowSolution");
  Frames(60);  // the wrong move and its answer are taken back meanwhile
  const std::string board = BoardText();
  platform::InputFrame back;
  back.keysDown.push_back(platform::Key::Escape);
  runtime->RunFrame(1.0f / 60, back);
  EXPECT_EQ(host.wentHome, 1);
  EXPECT_TRUE(host.popups.empty());
  Frames(300);
  EXPECT_EQ(BoardText(), board);
  EXPECT_FALSE(Shown("SolutionBar"));
  EXPECT_EQ(host.solvesRecorded, 0);
}

// A puzzle drawn or lost was missed, not solved: its card offers Try again,
// which takes back the move that missed the mate and what followed, and the
// solution, played from before that move. Side 1, drawn white, moves first.
TEST_F(PuzzleTest, APuzzleDrawnOrLostCanBeTriedAgainOrItsSolutionShown) {
  struct Case {
    const char* what;
    std::string level;
    const char* from;
    const char* to;
    const char* reply;  // the book's answer, when the computer ends it
    GameStatus status;
    const char* start;   // the board to go back to, worked out from the record
    const char* solved;  // the board the solution leaves, or none
  };
  const Case cases[] = {
      // Side 2's king on a1, side 1's king on c2 and queen on b4: Qb3
      // stalemates, Qb2 mates.
      {"stalemated", "0-7-0-5;1-5-1-5;1-6-3-4;", "b4", "b3", nullptr, GameStatus::Draw, "8/8/8/8/1q6/8/2k5/K7/ b",
       "8/8/8/8/8/8/1qk5/K7/ w"},
      // Side 1's king on a1 and pawn on h4, side 2's king on c2, queen on b4
      // and pawn on h2: after h4-h3 side 2's queen mates on b2.
      {"mated by the computer", "1-7-0-5;1-0-3-0;0-5-1-5;0-6-3-4;0-0-1-0;", "h4", "h3", "b4b2", GameStatus::WhiteWin,
       "8/8/8/8/1Q5p/8/2K4P/k7/ b", nullptr},
  };
  for (const Case& c : cases) {
    for (const bool solution : {false, true}) {
      if (solution && !c.solved) continue;
      SCOPED_TRACE(std::string(c.what) + (solution ? ", the solution" : ", try again"));
      StartCaseMatch(GameMode::Puzzle, c.level);
      Frames(2);
      ASSERT_EQ(BoardText(), c.start);
      if (c.reply)
        MoveWithBookReply(c.from, c.to, c.reply);
      else
        Move(c.from, c.to);
      ASSERT_EQ(game->CurrentStatus, c.status);
      EXPECT_EQ(LitTimeStars(), 0);  // a missed puzzle gives none
      WaitForPopup();
      ASSERT_TRUE(host.popupShown);
      host.popupShown = false;  // the card's button hides it
      if (!solution) {
        game->ButtonTryAgain();
        Frames(40);
        EXPECT_EQ(BoardText(), c.start);
        EXPECT_EQ(LitTimeStars(), 3);  // as at the start, a few seconds in
        EXPECT_EQ(game->CurrentStatus, GameStatus::NowPlaying);
        EXPECT_TRUE(runtime->Time().IsRepeating(game, "AddTime"));  // the clock runs again
        EXPECT_TRUE(Shown("HintBtn"));
        EXPECT_EQ(game->StatusText->text.find("Puzzle 1"), 0u) << game->StatusText->text;
        SavedMatch kept;
        EXPECT_TRUE(game->ReadSavedMatchFile(kept));  // kept again to go on with
        Move(c.from, c.to);  // the same move is taken again
        EXPECT_NE(BoardText(), c.start);
      } else {
        game->ButtonShowSolution();
        for (int frame = 0; frame < 600 && !Shown("SolutionBar"); ++frame) Frames(1);
        ASSERT_TRUE(Shown("SolutionBar"));
        EXPECT_EQ(BoardText(), c.solved);
        EXPECT_EQ(game->StatusText->text, "Checkmate \u00b7 solution shown");
        EXPECT_EQ(host.solvesRecorded, 0);
      }
    }
  }
}

// While Try again takes the moves back, half a second apart, the line under
// the board no longer gives the result the card gave, and the bar's buttons,
// which would do nothing meanwhile, say so.
TEST_F(PuzzleTest, WhileTryAgainTakesMovesBackTheResultIsGoneAndTheBarWaits) {
  // The card's Try again: side 1's h4-h3 lets side 2's queen mate on b2.
  StartCaseMatch(GameMode::Puzzle, "1-7-0-5;1-0-3-0;0-5-1-5;0-6-3-4;0-0-1-0;");
  Frames(2);
  MoveWithBookReply("h4", "h3", "b4b2");
  ASSERT_EQ(game->StatusText->text, "Checkmate \u00b7 you lose");
  WaitForPopup();
  host.popupShown = false;
  game->ButtonTryAgain();
  Frames(5);
  EXPECT_EQ(game->StatusText->text.find("Checkmate"), std::string::npos) << game->StatusText->text;
  // The bar's Try again.
  StartPuzzle(kRookLift);
  Move("h1", "h8");
  FramesUntilWrongMoveBar();
  FinishComputerTurn();
  Tap("TryAgain");
  Frames(5);
  ASSERT_TRUE(Shown("WrongMoveBar"));
  for (const char* name : {"TryAgain", "ShowSolution"}) ExpectDimmedAndInert(name);
  Tap("ShowSolution");
  Frames(60);
  EXPECT_FALSE(Shown("WrongMoveBar"));
  EXPECT_FALSE(Shown("SolutionBar"));
  EXPECT_EQ(BoardText(), kAfterTheOpening);
}

TEST_F(PuzzleTest, ASolveIsGradedAtItsMatingMoveAndAReplayKeepsTheBetterGrade) {
  host.current = std::make_shared<MapData>(1, 1, 0, 0);
  const MapDataRef record = host.current;
  StartPuzzle(kRookLift);
  Solve();
  EXPECT_EQ(host.solvesRecorded, 1);
  EXPECT_EQ(record->Score, 1);
  EXPECT_EQ(record->Star, 3);
  EXPECT_EQ(host.savePoints, 0);  // the next level is chosen by Next alone
  host.popupShown = false;
  game->NewGame();
  FinishComputerTurn();
  game->m_Time = 400;  // two stars
  Solve();
  EXPECT_EQ(host.solvesRecorded, 2);
  EXPECT_EQ(record->Star, 3);
  game->SaveGame();
  EXPECT_EQ(record->Star, 3);
  EXPECT_EQ(host.savePoints, 1);
}

TEST_F(PuzzleTest, UndoNeverTakesBackTheComputersOpeningMove) {
  StartPuzzle(kRookLift);
  const int clicks = host.clicks;
  Tap("UndoBtn");
  Frames(40);
  EXPECT_FALSE(game->isUndo);
  EXPECT_EQ(host.clicks, clicks);  // refused without a sound
  EXPECT_EQ(BoardText(), kAfterTheOpening);
  Move("h1", "h3");
  FinishComputerTurn();
  for (int press = 0; press < 2; ++press) {
    Tap("UndoBtn");
    Frames(40);
  }
  EXPECT_EQ(BoardText(), kAfterTheOpening);
  EXPECT_EQ(game->CurrentMove.size(), 1u);
}

}  // namespace
}  // namespace game::testing
