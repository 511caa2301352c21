// A match on the game screen: set-up in every mode, moves by hand with
// captures, promotion and the end of a match, the computer's turn, undo
// and the storing of a result.
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "game_screen_fixture.h"
#include "rules/fen.h"

namespace game::testing {
namespace {

using namespace Chess_Usercontrol;

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// --- set-up ---

TEST_F(GameScreenTest, APuzzleIsSetUpFromItsRecordWithoutCastling) {
  host.levels = {"0-3-0-5;1-3-7-5;"};
  StartMatch(GameMode::Puzzle, true);
  EXPECT_EQ(game->_BoardState.at(5, 1), 62);
  EXPECT_EQ(game->_BoardState.at(5, 8), 61);
  ASSERT_EQ(game->AllChess.size(), 2u);
  EXPECT_EQ(game->AllChess[0]->Code(), 62);
  EXPECT_EQ(PieceShown("e1"), "piece_black_king");
  EXPECT_EQ(PieceShown("e8"), "piece_white_king");
  EXPECT_EQ(clsFEN::GetFEN(*game).substr(clsFEN::GetFEN(*game).find(' ')), " b - - 0 1");
  EXPECT_EQ(game->arrFEN.size(), 1u);
  EXPECT_TRUE(game->CurrentMove.empty() && game->NextMove.empty() && game->TempCell.empty());
  EXPECT_TRUE(runtime->Find("UndoBtn")->shown);
  EXPECT_TRUE(runtime->Find("CooldownTime")->shown);
}

TEST_F(GameScreenTest, MatchesOfPeopleAndTheComputerStartFromTheStandardSetUp) {
  host.levels = {"0-3-0-5;1-3-7-5;"};
  StartMatch(GameMode::TwoPlayer);
  EXPECT_EQ(clsFEN::GetFEN(*game), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/ w KQkq - 0 1");
  EXPECT_TRUE(runtime->Find("UndoBtn")->shown);  // Takebacks is on, as at the first start
  StartMatch(GameMode::TwoPlayer, true);
  EXPECT_EQ(clsFEN::GetFEN(*game), "rnbkqbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKQBNR/ b KQkq - 0 1");
}

TEST_F(GameScreenTest, UnreadableOrDoubledEntriesAreSkippedAndAMissingRecordFallsBackToTheFirst) {
  host.levels = {"0-3-0-5;1-3-7-5;9-9;1-3-0-4;", "0-0-0-5;1-0-7-5;"};
  host.level = 7;
  StartMatch(GameMode::Puzzle, true);
  EXPECT_EQ(game->AllChess.size(), 2u);
  EXPECT_EQ(Code("e1"), 62);
  const std::string log = ReadFile(data / "log.txt");
  EXPECT_NE(log.find("level 7: unreadable piece entry \"9-9\" skipped"), std::string::npos);
  EXPECT_NE(log.find("level 7: piece entry \"1-3-0-4\" on a square an earlier entry holds, skipped"),
            std::string::npos);
}

TEST_F(GameScreenTest, TheSideDrawnWhiteMovesFirstWithTwoPlayers) {
  StartMatch(GameMode::TwoPlayer, false);
  Move("e7", "e5");  // side 1 may not open
  EXPECT_EQ(Code("e7"), 11);
  Move("e2", "e4");
  EXPECT_EQ(Code("e4"), 12);
  StartMatch(GameMode::TwoPlayer, true);
  Move("d2", "d4");
  EXPECT_EQ(Code("d2"), 12);
  Move("d7", "d5");
  EXPECT_EQ(Code("d5"), 11);
}

// --- moves by hand ---

TEST_F(GameScreenTest, SelectingMarksTargetsAndAnotherPieceMovesTheMarks) {
  StartMatch(GameMode::TwoPlayer, true);
  Tap("g8");
  EXPECT_EQ(game->TempCell.size(), 2u);
  EXPECT_EQ(Square("f6").CellStatus, CellBase::CellType::Temp);
  Tap("e7");
  EXPECT_EQ(Square("f6").CellStatus, CellBase::CellType::None);
  EXPECT_EQ(game->TempCell.size(), 2u);
  Tap("e4");  // empty and unmarked: nothing changes
  EXPECT_EQ(game->preCell, &Square("e7"));
  EXPECT_EQ(game->TempCell.size(), 2u);
}

TEST_F(GameScreenTest, ASecondTapOnTheSelectedPieceLetsItGoAndAThirdSelectsItAgain) {
  // Through the board's touches (which pick a piece up as the finger goes
  // down) and straight to the controller.
  for (bool touches : {true, false}) {
    SCOPED_TRACE(touches ? "tapped" : "called");
    StartMatch(GameMode::TwoPlayer, true);
    const auto tap = [&] { touches ? Tap("g8") : game->SelectingThisCell(Square("g8")); };
    const auto selected = [&] {
      return game->preCell == &Square("g8") && game->TempCell.size() == 2 &&
             Square("f6").CellStatus == CellBase::CellType::Temp && game->Selecting->picture->color.a == 1;
    };
    tap();
    EXPECT_TRUE(selected());
    tap();
    EXPECT_EQ(game->preCell, nullptr);
    EXPECT_TRUE(game->TempCell.empty());
    EXPECT_EQ(Square("f6").CellStatus, CellBase::CellType::None);
    EXPECT_EQ(game->Selecting->picture->color.a, 0);
    tap();
    EXPECT_TRUE(selected());
    Tap("f6");  // and it moves from there
    EXPECT_EQ(Code("f6"), 31);
  }
}

TEST_F(GameScreenTest, ACaptureByHandTakesThePieceOffTheBoardButKeepsItsRecord) {
  StartMatch(GameMode::TwoPlayer, true);
  Move("e7", "e5");
  Move("d2", "d4");
  Move("e5", "d4");
  EXPECT_EQ(Code("d4"), 11);
  EXPECT_EQ(PieceShown("d4"), "");  // it glides there, and the pawn it takes fades
  EXPECT_TRUE(runtime->Find("GlidePiece")->shown);
  EXPECT_TRUE(runtime->Find("FadePiece")->shown);
  Frames(10);
  EXPECT_FALSE(runtime->Find("GlidePiece")->shown);
  EXPECT_FALSE(runtime->Find("FadePiece")->shown);
  EXPECT_EQ(PieceShown("d4"), "piece_white_pawn");
  EXPECT_EQ(game->AllChess.size(), 32u);
  EXPECT_EQ(game->CurrentMove.size(), 3u);
  EXPECT_EQ(game->arrFEN.size(), 4u);
  // Drawn white, side 1 took a pawn of side 2, which is drawn black.
  EXPECT_EQ(runtime->Find("TakenFromBlack0")->picture->picture.name, "digit_1");
}

TEST_F(GameScreenTest, CapturingAKingEndsTheMatchForTheSideThatTookIt) {
  struct Case {
    bool mineWhite;
    std::vector<std::pair<std::string, std::string>> moves;
    GameStatus status;
    PopUp popup;
    char kingTaken;  // its letter in BoardText
  };
  const Case cases[] = {
      // Side 2 opens; its king steps into a check it then leaves, and side
      // 1's queen takes it on f2.
      {false, {{"f2", "f3"}, {"e7", "e5"}, {"e1", "f2"}, {"d8", "h4"}, {"a2", "a3"}, {"h4", "f2"}},
       GameStatus::BlackWin, PopUp::Win, 'K'},
      // Side 1 opens; its king on d8 of the mirrored set-up, in check with d7
      // to flee to, stays, and side 2's queen takes it.
      {true, {{"c7", "c6"}, {"d2", "d4"}, {"d7", "d6"}, {"e1", "a5"}, {"h7", "h6"}, {"a5", "d8"}},
       GameStatus::WhiteWin, PopUp::Lose, 'k'},
  };
  for (const Case& c : cases) {
    host.popups.clear();
    StartMatch(GameMode::TwoPlayer, c.mineWhite);
    for (const auto& [from, to] : c.moves) Move(from, to);
    EXPECT_EQ(game->CurrentStatus, c.status);
    // The taker stands on the king's square, in the board and its text.
    const std::string& last = c.moves.back().second;
    EXPECT_EQ(Code(last), c.mineWhite ? 52 : 51);
    Frames(1);
    EXPECT_EQ(game->BoardText->text.find(c.kingTaken), std::string::npos) << game->BoardText->text;
    EXPECT_FALSE(runtime->Time().IsRepeating(game, "AddTime"));
    const int clicks = host.clicks;
    Move("a7", "a6");
    EXPECT_EQ(host.clicks, clicks);  // an ended match takes no taps
    WaitForPopup();
    EXPECT_EQ(host.popups, std::vector<PopUp>{c.popup});
  }
}

TEST_F(GameScreenTest, MovesCapturesChecksAndEndsEachSoundTheirOwn) {
  using S = MatchSound;
  struct Case {
    const char* what;
    bool mineWhite;
    std::vector<std::pair<std::string, std::string>> moves;
    std::vector<MatchSound> sounds;
  };
  const std::vector<Case> cases = {
      {"quiet moves, then a capture", true, {{"e7", "e5"}, {"d2", "d4"}, {"e5", "d4"}}, {S::Move, S::Move, S::Capture}},
      {"a check, then side 2's king taken",
       false,
       {{"f2", "f3"}, {"e7", "e5"}, {"e1", "f2"}, {"d8", "h4"}, {"a2", "a3"}, {"h4", "f2"}},
       {S::Move, S::Move, S::Move, S::Check, S::Move, S::Win}},
      {"a check, then side 1's king taken",
       true,
       {{"c7", "c6"}, {"d2", "d4"}, {"d7", "d6"}, {"e1", "a5"}, {"h7", "h6"}, {"a5", "d8"}},
       {S::Move, S::Move, S::Move, S::Check, S::Move, S::Lose}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartMatch(GameMode::TwoPlayer, c.mineWhite);
    host.sounds.clear();
    host.clicks = 0;
    for (const auto& [from, to] : c.moves) Move(from, to);
    EXPECT_EQ(host.sounds, c.sounds);
    // The tap that chose a piece clicked; the one that moved it sounded as the move.
    EXPECT_EQ(host.clicks, static_cast<int>(c.moves.size()));
  }

  // A pawn that promotes lands with its own sound; a draw ends with one.
  host.levels = {"1-4-1-0;1-0-7-5;0-7-7-5;"};  // side 1's pawn on d2, kings on h8 and a8
  StartMatch(GameMode::Puzzle, true);
  host.sounds.clear();
  Move("d2", "d1");
  EXPECT_EQ(host.sounds, std::vector<MatchSound>{S::Move});
  Tap("PromoteKnight");  // a lone knight cannot mate
  EXPECT_EQ(host.sounds, (std::vector<MatchSound>{S::Move, S::Draw}));
}

TEST_F(GameScreenTest, EveryPromotionChoiceBecomesThatPiece) {
  struct Case {
    const char* button;
    int code;
    GameStatus status;  // a lone minor piece cannot mate: drawn at once
  };
  const Case cases[] = {{"PromoteQueen", 51, GameStatus::NowPlaying},
                        {"PromoteRook", 41, GameStatus::NowPlaying},
                        {"PromoteBishop", 21, GameStatus::Draw},
                        {"PromoteKnight", 31, GameStatus::Draw}};
  host.levels = {"1-4-1-0;1-0-7-5;0-7-7-5;"};  // side 1's pawn on d2, kings on h8 and a8
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    StartMatch(GameMode::Puzzle, true);
    Move("d2", "d1");
    ASSERT_TRUE(runtime->Find("PhongCap")->shown);
    EXPECT_EQ(runtime->Time().TimeScale(), 0);
    EXPECT_EQ(game->isWhite, Black);  // the turn passes with the choice
    Tap(c.button);
    EXPECT_FALSE(runtime->Find("PhongCap")->shown);
    EXPECT_EQ(Code("d1"), c.code);
    EXPECT_EQ(runtime->Time().TimeScale(), 1);
    EXPECT_EQ(game->CurrentStatus, c.status);
    FinishComputerTurn();
  }
}

TEST_F(GameScreenTest, NothingBehindTheChooserTakesATap) {
  host.levels = {"1-4-1-0;1-0-7-5;0-7-7-5;"};
  StartMatch(GameMode::Puzzle, true);
  Move("d2", "d1");
  ASSERT_TRUE(runtime->Find("PhongCap")->shown);
  const int clicks = host.clicks;
  game->UndoClick();
  game->ButtonPause();
  EXPECT_TRUE(host.popups.empty());
  // A tap on a square beside the chooser's box dismisses the chooser; the
  // square itself takes nothing.
  Tap("h8");
  EXPECT_EQ(host.clicks, clicks);
  EXPECT_EQ(game->preCell, nullptr);
  EXPECT_FALSE(runtime->Find("PhongCap")->shown);
}

TEST_F(GameScreenTest, ASideTwoPawnReachingItsLastRowByHandIsOfferedTheChooserOrWithAutoQueenIsAQueen) {
  for (bool autoQueen : {false, true}) {
    SCOPED_TRACE(autoQueen ? "auto-queen" : "chooser");
    host.autoQueen = autoQueen;
    StartMatch(GameMode::TwoPlayer, false);
    // Side 2's pawn of a2 stands on a7 in place of side 1's, ready to take on b8.
    CellBase& a2 = Square("a2");
    CellBase& a7 = Square("a7");
    ChessBase* pawn = a2.CurrentType;
    a2.ClearView();
    game->_BoardState.at(1, 2) = 0;
    a7.SetView(*pawn);
    game->_BoardState.at(1, 7) = 12;
    Move("a7", "b8");
    ASSERT_EQ(runtime->Find("PhongCap")->shown, !autoQueen);
    if (!autoQueen) Tap("PromoteKnight");
    EXPECT_EQ(Code("b8"), autoQueen ? 52 : 32);
    EXPECT_EQ(game->isWhite, Black);
  }
}

TEST_F(GameScreenTest, WithAutoQueenAPawnReachingItsLastRowBecomesAQueenWithoutTheChooser) {
  using S = MatchSound;
  struct Case {
    const char* what;
    std::string record;  // side 1 plays white, from the rules' black end
    const char* from;
    const char* to;
    bool dropped;
    const char* moves;
    std::vector<MatchSound> sounds;
  };
  // Side 1's pawn on d2, kings on h8 and a8; then with side 2's rook on c1 to take.
  const std::string quiet = "1-4-1-0;1-0-7-5;0-7-7-5;", taking = "1-4-1-0;0-5-0-3;1-0-7-5;0-7-7-5;";
  const Case cases[] = {
      {"a step, tapped", quiet, "d2", "d1", false, "1. e8=Q", {S::Move}},
      {"a step, dropped", quiet, "d2", "d1", true, "1. e8=Q", {S::Move}},
      {"a capture", taking, "d2", "c1", false, "1. exf8=Q", {S::Capture}},
  };
  host.autoQueen = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.levels = {c.record};
    StartMatch(GameMode::Puzzle, true);
    host.sounds.clear();
    c.dropped ? Drag(c.from, c.to) : Move(c.from, c.to);
    Frames(12);  // the queen glides in
    EXPECT_FALSE(runtime->Find("PhongCap")->shown);
    EXPECT_EQ(runtime->Time().TimeScale(), 1);
    EXPECT_EQ(Code(c.to), 51);
    EXPECT_EQ(PieceShown(c.to), "piece_white_queen");
    EXPECT_EQ(game->MoveList->text, c.moves);
    EXPECT_EQ(host.sounds, c.sounds);
    EXPECT_TRUE(game->isThinking);  // the computer answers at once
    FinishComputerTurn();
  }
  // Taken back, the queen is a pawn again and the rook stands on c1.
  Tap("UndoBtn");
  Frames(40);
  EXPECT_EQ(Code("d2"), 11);
  EXPECT_EQ(Code("c1"), 42);
}

TEST_F(GameScreenTest, LegalMovesOnlyMarksAndTakesOnlyMovesThatLeaveTheKingSafe) {
  // Side 1's king on e1 and bishop on e2, pinned by side 2's rook on e8;
  // side 2's rook on f8 holds the f-file, its king stands on a8.
  host.levels = {"1-3-0-5;1-3-1-1;0-3-7-3;0-2-7-3;0-7-7-5;"};
  struct Case {
    bool legalOnly;
    const char* square;
    std::size_t marks;
  };
  for (const Case& c : {Case{false, "e2", 9}, Case{true, "e2", 0}, Case{false, "e1", 4}, Case{true, "e1", 2}}) {
    SCOPED_TRACE(std::string(c.square) + (c.legalOnly ? " legal only" : ""));
    host.legalMovesOnly = c.legalOnly;
    StartMatch(GameMode::Puzzle, true);
    Tap(c.square);
    EXPECT_EQ(game->TempCell.size(), c.marks);
  }
  // Neither a tap nor a drop takes a move that is not marked.
  host.legalMovesOnly = true;
  StartMatch(GameMode::Puzzle, true);
  Move("e2", "d3");
  Move("e1", "f1");
  Drag("e1", "f2");
  EXPECT_EQ(Code("e2"), 21);
  EXPECT_EQ(Code("e1"), 61);
  EXPECT_TRUE(game->CurrentMove.empty());
  Drag("e1", "d2");
  EXPECT_EQ(Code("d2"), 61);
}

TEST_F(GameScreenTest, LegalMovesOnlySaysWhyAMoveTheRulesAllowIsRefused) {
  // The pinned bishop of the test above; then side 1's king on e1 in check
  // from side 2's rook on e8, with side 1's rook on a2 and side 2's king on h8.
  const std::string pinned = "1-3-0-5;1-3-1-1;0-3-7-3;0-2-7-3;0-7-7-5;";
  const std::string checked = "1-3-0-5;1-7-1-3;0-3-7-3;0-0-7-5;";
  struct Case {
    const std::string& record;
    const char* from;
    const char* to;
    bool dropped;
    const char* reason;
  };
  const Case cases[] = {
      {pinned, "e2", "d3", false, "Your king would be in check"},
      {pinned, "e1", "f2", true, "Your king would be in check"},
      {checked, "a2", "a3", false, "Your king would still be in check"},
      {checked, "e1", "e2", true, "Your king would still be in check"},
  };
  host.legalMovesOnly = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "-" + c.to);
    host.levels = {c.record};
    StartMatch(GameMode::Puzzle, true);
    Frames(2);
    const std::string line = game->StatusText->text;
    const int clicks = host.clicks;
    c.dropped ? Drag(c.from, c.to) : Move(c.from, c.to);
    EXPECT_TRUE(game->CurrentMove.empty());
    EXPECT_EQ(game->StatusText->text, c.reason);
    if (c.dropped) {
      EXPECT_EQ(host.clicks, clicks + 1);  // a refused drop clicks as a tap does
    }
    Frames(100);  // about 1.7 s of game time
    EXPECT_EQ(game->StatusText->text, c.reason);
    Frames(30);
    EXPECT_EQ(game->StatusText->text, line);
  }
  // A square the piece's rules do not reach says nothing; a move made while
  // the reason shows puts the match's line back at once.
  host.levels = {pinned};
  StartMatch(GameMode::Puzzle, true);
  Frames(2);
  const std::string line = game->StatusText->text;
  Move("e2", "e4");
  EXPECT_EQ(game->StatusText->text, line);
  Move("e1", "f1");
  EXPECT_EQ(game->StatusText->text, "Your king would be in check");
  Tap("d2");
  EXPECT_EQ(Code("d2"), 61);
  EXPECT_NE(game->StatusText->text, "Your king would be in check");
}

TEST_F(GameScreenTest, APieceDraggedToAMarkMovesAndDroppedElsewhereGoesBack) {
  StartMatch(GameMode::TwoPlayer, true);
  const platform::Vec2 a = runtime->CentreOf(*runtime->Find("e7"));
  platform::InputFrame down, move;
  down.touches.push_back({0, platform::TouchPhase::Began, a.x, a.y});
  move.touches.push_back({0, platform::TouchPhase::Moved, a.x, a.y + 300});
  runtime->RunFrame(1.0f / 60, down);
  runtime->RunFrame(1.0f / 60, move);
  EXPECT_TRUE(runtime->Find("DragPiece")->shown);
  EXPECT_EQ(game->TempCell.size(), 2u);  // the targets are marked while dragging
  platform::InputFrame up;
  up.touches.push_back({0, platform::TouchPhase::Ended, a.x, a.y + 300});
  runtime->RunFrame(1.0f / 60, up);
  EXPECT_FALSE(runtime->Find("DragPiece")->shown);
  EXPECT_EQ(Code("e7"), 11);  // dropped off the board: back on its square
  EXPECT_EQ(runtime->Find("e7")->Find("Piece")->picture->color.a, 1);

  Drag("e7", "e5");
  EXPECT_EQ(Code("e5"), 11);
  EXPECT_EQ(Code("e7"), 0);
  EXPECT_EQ(PieceShown("e5"), "piece_white_pawn");
  Drag("d2", "d5");  // not a target
  EXPECT_EQ(Code("d2"), 12);
  EXPECT_EQ(game->preCell, &Square("d2"));  // still selected, its targets marked
  Tap("d4");
  EXPECT_EQ(Code("d4"), 12);
}

// The dragged piece is drawn larger and above the finger, which would hide
// it; the square under the finger is marked, and there the piece lands.
TEST_F(GameScreenTest, ADraggedPieceIsHeldAboveTheFingerAndLandsUnderIt) {
  StartMatch(GameMode::TwoPlayer, true);
  const platform::Vec2 from = runtime->CentreOf(*runtime->Find("e7")), to = runtime->CentreOf(*runtime->Find("e5"));
  const platform::ScreenObject& piece = *runtime->Find("DragPiece");
  const platform::ScreenObject& over = *runtime->Find("DragOver");
  platform::InputFrame down, move, up;
  down.touches.push_back({0, platform::TouchPhase::Began, from.x, from.y});
  move.touches.push_back({0, platform::TouchPhase::Moved, to.x, to.y});
  up.touches.push_back({0, platform::TouchPhase::Ended, to.x, to.y});
  runtime->RunFrame(1.0f / 60, down);
  runtime->RunFrame(1.0f / 60, move);
  ASSERT_TRUE(piece.shown);
  EXPECT_GT(piece.scale, 1);
  const platform::Vec2 held = runtime->CentreOf(piece);
  EXPECT_FLOAT_EQ(held.x, to.x);
  EXPECT_LT(held.y, to.y - 20);  // a good way above the finger
  ASSERT_TRUE(over.shown);
  EXPECT_EQ(runtime->CentreOf(over), to);
  runtime->RunFrame(1.0f / 60, up);
  EXPECT_FALSE(piece.shown);
  EXPECT_FALSE(over.shown);
  EXPECT_EQ(Code("e5"), 11);
}

TEST_F(GameScreenTest, TheBackKeyPausesTheMatch) {
  StartMatch(GameMode::TwoPlayer, true);
  platform::InputFrame back;
  back.keysDown.push_back(platform::Key::Escape);
  runtime->RunFrame(1.0f / 60, back);
  EXPECT_EQ(host.popups, std::vector<PopUp>{PopUp::Pause});
}

// --- the computer ---

TEST_F(GameScreenTest, TheComputerOpensAndTapsMeanwhileAreIgnoredSilently) {
  host.levels = {"1-3-7-5;0-3-0-5;0-4-1-4;1-0-6-0;"};  // off the book: the search answers
  host.difficulty = GameDifficulty::Hard;
  StartMatch(GameMode::Puzzle, false);
  EXPECT_TRUE(game->isThinking);
  const int clicks = host.clicks;
  Tap("h7");
  EXPECT_EQ(game->preCell, nullptr);
  FinishComputerTurn();
  EXPECT_EQ(host.clicks, clicks);
  EXPECT_EQ(host.sounds.size(), 1u);  // the computer's move
  EXPECT_EQ(game->CurrentMove.size(), 1u);
  EXPECT_EQ(game->arrFEN.size(), 2u);
  EXPECT_EQ(game->isWhite, Black);
  Tap("h7");
  EXPECT_EQ(game->preCell, &Square("h7"));
}

TEST_F(GameScreenTest, ATurnPendingWhenANewMatchStartsNeverActsOnIt) {
  StartMatch(GameMode::OnePlayer, false);
  ASSERT_TRUE(game->isThinking);
  game->NewGame();  // starts a turn of its own; the first one is dropped
  FinishComputerTurn();
  Frames(5);
  EXPECT_EQ(game->CurrentMove.size(), 1u);
  EXPECT_EQ(game->arrFEN.size(), 2u);
}

// A book reply that takes the player's king, left to it, ends the match.
TEST_F(GameScreenTest, AComputerMoveThatTakesThePlayersKingLosesTheMatch) {
  host.levels = {"1-3-0-5;0-3-2-4;0-7-7-5;1-0-6-0;"};  // side 1's king on e1, side 2's queen on e3
  StartMatch(GameMode::Puzzle, true);
  MoveWithBookReply("h7", "h6", "e3e1");
  EXPECT_EQ(Code("e1"), 52);
  EXPECT_EQ(game->CurrentStatus, GameStatus::WhiteWin);
  WaitForPopup();
  EXPECT_EQ(host.popups, std::vector<PopUp>{PopUp::Lose});
  EXPECT_EQ(host.interstitials, 1);
  EXPECT_EQ(game->StatusText->text, "King taken \u00b7 you lose");
}

TEST_F(GameScreenTest, AComputerMoveThatMatesOrStalematesThePlayerEndsTheMatch) {
  // Side 1's king on a1 and pawn on h4, blocked once on h3 by side 2's
  // pawn on h2; side 2's king on c2 and queen on b4.
  struct Case {
    const char* reply;
    GameStatus status;
    PopUp popup;
    const char* text;
  };
  for (const Case& c : {Case{"b4b2", GameStatus::WhiteWin, PopUp::Lose, "Checkmate \u00b7 you lose"},
                        Case{"b4b3", GameStatus::Draw, PopUp::Draw, "Stalemate"}}) {
    SCOPED_TRACE(c.reply);
    host.levels = {"1-7-0-5;1-0-3-0;0-5-1-5;0-6-3-4;0-0-1-0;"};
    host.popups.clear();
    StartMatch(GameMode::Puzzle, true);
    MoveWithBookReply("h4", "h3", c.reply);
    EXPECT_EQ(game->CurrentStatus, c.status);
    WaitForPopup();
    EXPECT_EQ(host.popups, std::vector<PopUp>{c.popup});
    EXPECT_EQ(game->StatusText->text, c.text);
    EXPECT_FALSE(runtime->Time().IsRepeating(game, "AddTime"));
  }
}

// A book file may hold any text: its replies are held to the rules of the
// position, and one they refuse leaves the move to the search.
TEST_F(GameScreenTest, ABookReplyIsPlayedOnlyWhenTheRulesAllowIt) {
  const std::string openingKey = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/ b KQkq -";
  const struct {
    const char* reply;
    bool legal;
  } cases[] = {
      {"d1d8", false},  // the queen through two pawns onto the other queen
      {"d1e8", false},  // onto the king from a square no queen reaches it from
      {"e7e5", false},  // the player's pawn
      {"e4e5", false},  // from an empty square
      {"a2a5", false},  // a pawn three squares on
      {"e2e4", true},
  };
  const auto book = clsChessEngine::lineText;
  for (const auto& c : cases) {
    std::string line = openingKey;
    for (int i = 0; i < 500; ++i) line += std::string(" ") + c.reply;  // rarely a draw of the key's own fields
    clsChessEngine::lineText = std::vector<std::string>{line};
    const std::size_t logged = runtime->Log().Recent().size();
    StartMatch(GameMode::OnePlayer, false);
    FinishComputerTurn();
    const BoardPoint from(c.reply[0] - 'a' + 1, c.reply[1] - '0'), to(c.reply[2] - 'a' + 1, c.reply[3] - '0');
    ASSERT_EQ(game->CurrentMove.size(), 1u) << c.reply;  // the computer moved once either way
    std::vector<std::string> lines(runtime->Log().Recent().begin() + static_cast<long>(logged),
                                   runtime->Log().Recent().end());
    const bool named = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find("opening book") != std::string::npos && l.find(openingKey) != std::string::npos;
    });
    if (c.legal) {
      EXPECT_EQ(game->_BoardState.at(to), 12) << c.reply;
      EXPECT_EQ(game->_BoardState.at(from), 0) << c.reply;
      EXPECT_FALSE(named) << c.reply;
    } else {
      EXPECT_EQ(game->_BoardState.at(4, 8), 51) << c.reply;  // side 1's queen and king stay
      EXPECT_EQ(game->_BoardState.at(5, 8), 61) << c.reply;
      EXPECT_TRUE(named) << c.reply;
      // The search's move is one the rules list for side 2 at the start.
      const BoardPoint boardFrom(8 - game->CurrentMove[0].X(), game->CurrentMove[0].Y() + 1);
      const BoardPoint boardTo(8 - game->NextMove[0].X(), game->NextMove[0].Y() + 1);
      EXPECT_TRUE(boardFrom.Y() <= 2 && (boardTo.Y() == 3 || boardTo.Y() == 4)) << c.reply;
    }
  }
  clsChessEngine::lineText = book;
}

// --- undo ---

TEST_F(GameScreenTest, UndoTakesBackTheReplyThenTheMoveHalfASecondApart) {
  host.levels = {"1-3-0-5;0-3-7-5;1-0-1-0;0-0-6-0;"};  // kings, and a pawn each on the h-file
  StartMatch(GameMode::Puzzle, true);
  Move("e1", "d1");
  FinishComputerTurn();
  ASSERT_EQ(game->CurrentMove.size(), 2u);
  const BoardState after = game->_BoardState;
  Tap("UndoBtn");
  EXPECT_TRUE(game->isUndo);
  EXPECT_EQ(game->CurrentMove.size(), 1u);
  EXPECT_NE(game->_BoardState, after);
  Frames(20);
  EXPECT_EQ(game->CurrentMove.size(), 1u);  // held for half a second
  Frames(20);
  EXPECT_FALSE(game->isUndo);
  EXPECT_TRUE(game->CurrentMove.empty() && game->NextMove.empty());
  EXPECT_EQ(game->arrFEN.size(), 1u);
  EXPECT_EQ(Code("e1"), 61);
  EXPECT_EQ(game->isWhite, Black);
}

TEST_F(GameScreenTest, UndoRestoresACapturedPieceAndTakesBackAPromotion) {
  // Side 1's pawn on d2 takes side 2's rook on c1 and promotes.
  host.levels = {"1-4-1-0;0-5-0-3;1-0-7-5;0-7-7-5;"};
  StartMatch(GameMode::Puzzle, true);
  Move("d2", "c1");
  Tap("PromoteQueen");
  EXPECT_EQ(Code("c1"), 51);
  FinishComputerTurn();
  Tap("UndoBtn");
  Frames(40);
  EXPECT_EQ(Code("d2"), 11);
  EXPECT_EQ(Code("c1"), 42);
  EXPECT_EQ(PieceShown("d2"), "piece_white_pawn");
  EXPECT_EQ(PieceShown("c1"), "piece_black_rook");
}

// A pawn brought to its last row by mistake goes back: a tap beside the
// promotion chooser, or the back key, puts it where it stood with what it
// took, and the same side moves again; nothing is listed or taken back.
// A choice after that still promotes.
TEST_F(GameScreenTest, ThePromotionChooserDismissedPutsThePawnBack) {
  const auto tapBeside = [&] {
    platform::InputFrame down, up;
    down.touches.push_back({0, platform::TouchPhase::Began, 360, 160});
    up.touches.push_back({0, platform::TouchPhase::Ended, 360, 160});
    runtime->RunFrame(1.0f / 60, down);
    runtime->RunFrame(1.0f / 60, up);
  };
  const auto backKey = [&] {
    platform::InputFrame back;
    back.keysDown.push_back(platform::Key::Escape);
    runtime->RunFrame(1.0f / 60, back);
  };
  for (const auto& [how, dismiss] : {std::pair<const char*, std::function<void()>>{"a tap beside", tapBeside},
                                     {"the back key", backKey}}) {
    SCOPED_TRACE(how);
    // Side 1's pawn on d2 takes side 2's rook on c1.
    host.popups.clear();
    StartCaseMatch(GameMode::Puzzle, "1-4-1-0;0-5-0-3;1-0-7-5;0-7-7-5;");
    const std::size_t positions = game->arrFEN.size();
    Move("d2", "c1");
    ASSERT_TRUE(runtime->Find("PhongCap")->shown);
    dismiss();
    Frames(40);
    EXPECT_FALSE(runtime->Find("PhongCap")->shown);
    EXPECT_TRUE(host.popups.empty());  // the back key did not pause the match instead
    EXPECT_EQ(Code("d2"), 11);
    EXPECT_EQ(Code("c1"), 42);
    EXPECT_EQ(PieceShown("d2"), "piece_white_pawn");
    EXPECT_EQ(PieceShown("c1"), "piece_black_rook");
    EXPECT_EQ(game->isWhite, Black);
    EXPECT_EQ(game->arrFEN.size(), positions);
    EXPECT_TRUE(game->CurrentMove.empty());
    EXPECT_EQ(game->MoveList->text, "");
    Move("d2", "c1");
    Tap("PromoteQueen");
    EXPECT_EQ(Code("c1"), 51);
    EXPECT_EQ(game->isWhite, White);
  }
}

TEST_F(GameScreenTest, AComputerTurnWithoutAMoveIsStillATurnToTakeBack) {
  // The computer opens with its king on a1 stalemated by side 1's queen on b3.
  host.levels = {"0-7-0-5;1-5-1-5;1-6-2-4;"};
  host.difficulty = GameDifficulty::Normal;
  StartMatch(GameMode::Puzzle, false);
  FinishComputerTurn();
  ASSERT_TRUE(game->CurrentMove.empty());
  EXPECT_EQ(game->CurrentStatus, GameStatus::NowPlaying);
  EXPECT_EQ(game->arrFEN.size(), 2u);
  Move("b3", "h3");
  FinishComputerTurn();
  ASSERT_EQ(game->CurrentMove.size(), 2u);
  Tap("UndoBtn");
  Frames(40);
  EXPECT_EQ(Code("b3"), 51);
  EXPECT_EQ(Code("h3"), 0);
  EXPECT_TRUE(game->CurrentMove.empty());
  EXPECT_EQ(game->arrFEN.size(), 2u);  // the turn without a move stays taken
}

TEST_F(GameScreenTest, TheRulesVerdictEndsAMatchAndTheLineUnderTheBoardNamesIt) {
  using Moves = std::vector<std::pair<std::string, std::string>>;
  const Moves knightsOutAndBack = {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"},
                                   {"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}};
  struct Case {
    const char* what;
    GameMode mode;
    std::string level;  // puzzles only; side 1 moves first
    Moves moves;
    GameStatus status;
    std::vector<PopUp> popups;
    const char* text;
  };
  const Case cases[] = {
      // Side 2, drawn white, opens.
      {"fool's mate", GameMode::TwoPlayer, "", {{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}},
       GameStatus::BlackWin, {PopUp::Win}, "Checkmate \u00b7 black wins"},
      {"the start three times", GameMode::TwoPlayer, "", knightsOutAndBack, GameStatus::Draw, {PopUp::Draw},
       "Draw by repetition"},
      {"a check", GameMode::TwoPlayer, "", {{"e2", "e4"}, {"f7", "f6"}, {"d1", "h5"}}, GameStatus::NowPlaying, {},
       "Two players \u00b7 Check \u00b7 black to move"},
      // Side 2's king on a1 against side 1's king on c2 and queen on b4.
      {"a puzzle mated", GameMode::Puzzle, "0-7-0-5;1-5-1-5;1-6-3-4;", {{"b4", "b2"}}, GameStatus::BlackWin,
       {PopUp::Win}, "Checkmate \u00b7 solved"},
      {"a puzzle stalemated", GameMode::Puzzle, "0-7-0-5;1-5-1-5;1-6-3-4;", {{"b4", "b3"}}, GameStatus::Draw,
       {PopUp::Draw}, "Stalemate"},
      // Side 1's knight on f3 takes side 2's last pawn, on e5: kings and a knight.
      {"a knight left alone", GameMode::Puzzle, "1-0-7-5;0-7-7-5;1-2-2-2;0-3-4-0;", {{"f3", "e5"}},
       GameStatus::Draw, {PopUp::Draw}, "Draw: insufficient material"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartCaseMatch(c.mode, c.level);
    for (const auto& [from, to] : c.moves) Move(from, to);
    EXPECT_EQ(game->CurrentStatus, c.status);
    EXPECT_EQ(game->StatusText->text, c.text);
    WaitForPopup();
    EXPECT_EQ(host.popups, c.popups);
    const bool ended = c.status != GameStatus::NowPlaying;
    EXPECT_EQ(host.interstitials, ended ? 1 : 0);
    EXPECT_EQ(runtime->Time().IsRepeating(game, "AddTime"), !ended);
    EXPECT_FALSE(game->isThinking);  // a match over gets no computer's turn
  }
}

// The move that ends a match lands and stays in view, the result named
// under the board, before its popup and the advert offered with it come.
TEST_F(GameScreenTest, TheLastMoveLandsAndStaysInViewBeforeTheResultComes) {
  struct Case {
    const char* what;
    GameMode mode;
    std::string level;  // puzzles only
    std::vector<std::pair<std::string, std::string>> moves;
    const char* reply;  // the book's answer to the last move, or none
    const char* lastTo;
    const char* kingMark;
    PopUp popup;
  };
  const Case cases[] = {
      {"mated by hand", GameMode::TwoPlayer, "", {{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}}, nullptr,
       "h4", "KingMarkSideTwo", PopUp::Win},
      // Side 1's king on a1 and pawn on h4; side 2's king on c2 and queen on b4.
      {"mated by the computer", GameMode::Puzzle, "1-7-0-5;1-0-3-0;0-5-1-5;0-6-3-4;0-0-1-0;", {{"h4", "h3"}},
       "b4b2", "b2", "KingMarkSideOne", PopUp::Lose},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartCaseMatch(c.mode, c.level);
    PlayMoves(c.moves, c.reply);
    ASSERT_NE(game->CurrentStatus, GameStatus::NowPlaying);
    EXPECT_TRUE(runtime->Find("GlidePiece")->shown);  // the last move is on its way
    game->ButtonPause();  // nothing comes before the result
    EXPECT_TRUE(host.popups.empty());
    Frames(40);  // the glide and half a second more
    EXPECT_FALSE(runtime->Find("GlidePiece")->shown);
    EXPECT_TRUE(host.popups.empty());
    EXPECT_EQ(host.interstitials, 0);
    ASSERT_TRUE(runtime->Find("LastMoveTo")->shown);
    EXPECT_EQ(runtime->CentreOf(*runtime->Find("LastMoveTo")).y, runtime->CentreOf(*runtime->Find(c.lastTo)).y);
    EXPECT_EQ(runtime->CentreOf(*runtime->Find("LastMoveTo")).x, runtime->CentreOf(*runtime->Find(c.lastTo)).x);
    EXPECT_TRUE(runtime->Find(c.kingMark)->shown);
    EXPECT_EQ(runtime->Find(c.lastTo)->Find("Piece")->picture->color.a, 1);
    const int clicks = host.clicks;
    Tap("a7");
    EXPECT_EQ(host.clicks, clicks);  // the board takes no taps meanwhile
    WaitForPopup();
    EXPECT_EQ(host.popups, std::vector<PopUp>{c.popup});
    EXPECT_EQ(host.interstitials, 1);
  }
}

// However a match ends, once its result is up nothing around the board
// offers a press that would do nothing: pause and undo are dimmed and
// inert, and a puzzle's hint and wrong-move bar are gone.
TEST_F(GameScreenTest, EveryEndLeavesNoButtonThatWouldDoNothing) {
  using Moves = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* what;
    GameMode mode;
    std::string level;  // puzzles only; side 1 drawn white moves first
    Moves moves;
    const char* reply;  // the book's answer to the last move, or none
    GameStatus status;
  };
  const Case cases[] = {
      {"two players, checkmate", GameMode::TwoPlayer, "", {{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}},
       nullptr, GameStatus::BlackWin},
      {"two players, a king taken", GameMode::TwoPlayer, "",
       {{"f2", "f3"}, {"e7", "e5"}, {"e1", "f2"}, {"d8", "h4"}, {"a2", "a3"}, {"h4", "f2"}}, nullptr,
       GameStatus::BlackWin},
      {"two players, repetition", GameMode::TwoPlayer, "",
       {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}, {"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}},
       nullptr, GameStatus::Draw},
      // Side 2's king on a1, side 1's king on c2 and queen on b4.
      {"a puzzle solved", GameMode::Puzzle, "0-7-0-5;1-5-1-5;1-6-3-4;", {{"b4", "b2"}}, nullptr, GameStatus::BlackWin},
      {"a puzzle stalemated", GameMode::Puzzle, "0-7-0-5;1-5-1-5;1-6-3-4;", {{"b4", "b3"}}, nullptr, GameStatus::Draw},
      {"a puzzle drawn by material", GameMode::Puzzle, "1-0-7-5;0-7-7-5;1-2-2-2;0-3-4-0;", {{"f3", "e5"}}, nullptr,
       GameStatus::Draw},
      // Side 1's king on a1 and pawn on h4; side 2's king on c2, queen on b4 and pawn on h2.
      {"a puzzle mated by the computer", GameMode::Puzzle, "1-7-0-5;1-0-3-0;0-5-1-5;0-6-3-4;0-0-1-0;",
       {{"h4", "h3"}}, "b4b2", GameStatus::WhiteWin},
      // Side 1's king on e1, side 2's queen on e3.
      {"a puzzle's king taken by the computer", GameMode::Puzzle, "1-3-0-5;0-3-2-4;0-7-7-5;1-0-6-0;",
       {{"h7", "h6"}}, "e3e1", GameStatus::WhiteWin},
  };
  const auto expectNothingToPress = [&] {
    for (const char* name : {"PauseBtn", "UndoBtn"}) ExpectDimmedAndInert(name);
    for (const char* name : {"HintBtn", "WrongMoveBar", "SolutionBar"}) EXPECT_FALSE(runtime->Find(name)->shown) << name;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartCaseMatch(c.mode, c.level);
    PlayMoves(c.moves, c.reply);
    ASSERT_EQ(game->CurrentStatus, c.status);
    expectNothingToPress();  // as the last move lands
    WaitForPopup();
    Frames(60);  // a wrong move's verdict, still on its way, changes nothing
    expectNothingToPress();
  }
  // A match won against the computer too.
  StartMatch(GameMode::OnePlayer, true);
  MateTheComputer();
  WaitForPopup();
  expectNothingToPress();
}

TEST_F(GameScreenTest, ANewMatchStartedBeforeTheResultComesNeverShowsIt) {
  StartMatch(GameMode::TwoPlayer);
  PlayMoves({{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}});
  ASSERT_EQ(game->CurrentStatus, GameStatus::BlackWin);
  game->NewGame();
  Frames(180);
  EXPECT_TRUE(host.popups.empty());
  EXPECT_EQ(host.interstitials, 0);
  EXPECT_EQ(game->CurrentStatus, GameStatus::NowPlaying);
}

TEST_F(GameScreenTest, UndoIsRefusedOutsidePuzzlesAndWhileTheComputerMoves) {
  StartMatch(GameMode::TwoPlayer, true);
  Move("e7", "e5");
  game->UndoClick();
  EXPECT_FALSE(game->isUndo);
  host.levels = {"1-3-0-5;0-3-7-5;"};
  StartMatch(GameMode::Puzzle, false);  // the computer opens
  ASSERT_TRUE(game->isThinking);
  game->UndoClick();
  EXPECT_FALSE(game->isUndo);
}

// --- the clock and the result ---

TEST_F(GameScreenTest, TheClockRunsOnGameTimeAndStopsUnderAPopup) {
  StartMatch(GameMode::TwoPlayer, true);
  EXPECT_EQ(game->TimeText->text, "00:00");  // the whole seconds played
  Frames(59);
  EXPECT_EQ(game->m_Time, 0);
  Frames(2);
  EXPECT_EQ(game->m_Time, 1);
  EXPECT_EQ(game->TimeText->text, "00:01");
  Frames(60);
  EXPECT_EQ(game->m_Time, 2);
  EXPECT_EQ(game->TimeText->text, "00:02");
  game->ButtonPause();
  ASSERT_EQ(host.popups, std::vector<PopUp>{PopUp::Pause});
  runtime->Time().SetTimeScale(0);
  Frames(120);
  EXPECT_EQ(game->m_Time, 2);
}

TEST_F(GameScreenTest, NextGradesAPuzzleButKeepsNoTimeOfAMatch) {
  host.levels = {"1-3-0-5;0-3-7-5;"};
  host.level = 23;
  StartMatch(GameMode::Puzzle, true);
  game->m_Time = 400;
  game->SaveGame();
  ASSERT_TRUE(host.current);
  EXPECT_EQ(host.current->Level, 4);
  EXPECT_EQ(host.current->Star, 2);
  EXPECT_EQ(host.current->Score, 1);
  EXPECT_EQ(host.savePoints, 1);
  // A match's time is kept as it is won, not when the player goes on.
  host.mode = GameMode::OnePlayer;
  game->m_Time = 100;
  game->SaveGame();
  EXPECT_TRUE(host.topScores.empty());
}

// A win keeps its time at once, whichever button the player presses next
// (Home, or none as the game is closed), and says whether it is a record.
TEST_F(GameScreenTest, AWonMatchKeepsItsTimeAsItIsWon) {
  StartMatch(GameMode::OnePlayer, true);
  MateTheComputer(1.5);
  EXPECT_EQ(game->StatusText->text, "Checkmate \u00b7 you win");
  const int time = game->m_Time;  // the clock as the mate landed
  EXPECT_GE(time, 4);             // three moves 1.5 s apart
  EXPECT_EQ(host.topScores, std::vector<int>{time});
  EXPECT_TRUE(game->NewBestTime());
  WaitForPopup();
  EXPECT_EQ(host.popups, std::vector<PopUp>{PopUp::Win});
  EXPECT_EQ(game->m_Time, time);
  game->SaveGame();
  EXPECT_EQ(host.topScores, std::vector<int>{time});
  // A slower win is handed over too (the host keeps the better) and is no record.
  StartMatch(GameMode::OnePlayer, true);
  MateTheComputer(3);
  ASSERT_EQ(host.topScores.size(), 2u);
  EXPECT_GE(host.topScores[1], time + 4);
  EXPECT_FALSE(game->NewBestTime());
  // The next match starts without the record.
  StartMatch(GameMode::OnePlayer, true);
  EXPECT_FALSE(game->NewBestTime());
}

// --- the match kept across a close of the game ---

class KeptMatchTest : public GameScreenTest {
 protected:
  std::filesystem::path File() const { return data / "match.txt"; }
  // A new start of the program on the same data folder.
  void Restart() {
    game = nullptr;
    runtime.reset();
    platform::RuntimeOptions options{CHESS_ASSETS_DIR, data, true};
    options.waitForBackgroundWork = true;
    runtime = std::make_unique<platform::Runtime>(backend, registry, options);
    runtime->LoadScreenSet(1);
    Frames(3);
    game = runtime->Find("Game")->Get<PlayGameController>();
    game->SetHost(&host);
  }
  // An Easy match, whose moves come from the random source, up to the
  // computer's second turn: the kept match as the player's move left it.
  std::string PlayUpToTheComputersSecondTurn() {
    host.difficulty = GameDifficulty::Easy;
    StartMatch(GameMode::OnePlayer, true);
    Move("e7", "e6");
    FinishComputerTurn();
    Frames(200);
    Move("d7", "d6");
    std::string kept = ReadFile(File());
    EXPECT_FALSE(kept.empty());
    return kept;
  }
  // A new start on a data folder that keeps `kept`.
  void RestartKeeping(const std::string& kept) {
    Restart();
    std::filesystem::remove(File());
    std::ofstream(File()) << kept;
  }
  // A new start that goes on with the kept match.
  void RestartAndContinue() {
    Restart();
    SavedMatch match;
    ASSERT_TRUE(game->ReadSavedMatchFile(match));
    ASSERT_TRUE(game->ContinueMatch(match));
    Frames(2);
  }
};

TEST_F(KeptMatchTest, AContinuedMatchGetsTheComputersMoveOfTheUninterruptedRun) {
  const std::string kept = PlayUpToTheComputersSecondTurn();
  const int keptTime = game->m_Time;
  ASSERT_GT(keptTime, 3);
  FinishComputerTurn();
  const BoardState uninterrupted = game->_BoardState;
  const std::vector<std::string> history = game->arrFEN;

  RestartKeeping(kept);
  SavedMatch match;
  ASSERT_TRUE(game->ReadSavedMatchFile(match));
  EXPECT_EQ(match.time, keptTime);
  ASSERT_TRUE(game->ContinueMatch(match));
  EXPECT_EQ(game->m_Time, keptTime);
  EXPECT_EQ(game->TimeText->text, "00:0" + std::to_string(keptTime));
  EXPECT_TRUE(game->isThinking);
  FinishComputerTurn();
  EXPECT_EQ(game->_BoardState, uninterrupted);
  EXPECT_EQ(game->arrFEN, history);
  EXPECT_EQ(game->CurrentMove.size(), 4u);
  EXPECT_EQ(PieceShown("d6"), "piece_white_pawn");
}

// Left for the menu while the computer thinks, a match stands still there
// and gets, once continued, the move a continue of the kept match as the
// player's move left it gets: the computer's move of the uninterrupted run.
TEST_F(KeptMatchTest, AMatchLeftForTheMenuWhileTheComputerThinksStandsStillAndGetsTheSameMove) {
  runtime->Random().Seed(7);
  const std::string kept = PlayUpToTheComputersSecondTurn();
  Frames(3);
  ASSERT_TRUE(game->isThinking);
  const BoardState left = game->_BoardState;
  const int time = game->m_Time;
  game->HideScreen();
  Frames(300);
  EXPECT_FALSE(game->isThinking);
  EXPECT_EQ(game->_BoardState, left);
  EXPECT_EQ(game->m_Time, time);
  SavedMatch match;
  ASSERT_TRUE(game->ReadSavedMatchFile(match));
  EXPECT_EQ(match.time, time);
  ASSERT_TRUE(game->ContinueMatch(match));
  FinishComputerTurn();
  const BoardState continued = game->_BoardState;

  RestartKeeping(kept);
  ASSERT_TRUE(game->ReadSavedMatchFile(match));
  ASSERT_TRUE(game->ContinueMatch(match));
  FinishComputerTurn();
  EXPECT_EQ(continued, game->_BoardState);
  EXPECT_NE(continued, left);
}

TEST_F(KeptMatchTest, AContinuedPuzzleTakesBackItsCaptureAndPromotion) {
  host.levels = {"1-4-1-0;0-5-0-3;1-0-7-5;0-7-7-5;"};
  StartMatch(GameMode::Puzzle, true);
  Move("d2", "c1");
  Tap("PromoteQueen");
  FinishComputerTurn();
  Restart();
  SavedMatch match;
  ASSERT_TRUE(game->ReadSavedMatchFile(match));
  ASSERT_TRUE(game->ContinueMatch(match));
  EXPECT_EQ(Code("c1"), 51);
  Tap("UndoBtn");
  Frames(40);
  EXPECT_EQ(Code("d2"), 11);
  EXPECT_EQ(Code("c1"), 42);
}

TEST_F(KeptMatchTest, AContinuedPuzzleMatedLaterThanItsShortestMateGetsOneStar) {
  // Side 2's king on h1 is hemmed in and only its pawn on a2 moves; side 1's
  // rook on b8 mates on b1 in one. The rook to b7 first is kept with the
  // match, which does not say that the move was wrong.
  host.levels = {"0-0-0-5;0-0-1-0;0-7-1-0;1-2-1-5;1-0-2-0;1-6-7-3;"};
  host.current = std::make_shared<MapData>(1, 1, 0, 0);
  StartMatch(GameMode::Puzzle, false);
  FinishComputerTurn();
  Frames(2);
  Move("b8", "b7");
  FinishComputerTurn();
  ASSERT_NO_FATAL_FAILURE(RestartAndContinue());
  Move("b7", "b1");
  EXPECT_EQ(game->CurrentStatus, GameStatus::BlackWin);
  ASSERT_TRUE(host.current);
  EXPECT_EQ(host.current->Star, 1);
}

TEST_F(KeptMatchTest, AContinuedPuzzleStillTellsAWrongMove) {
  // Side 2's king on a1 goes to a2; then only the rook of h1 to h3 mates in two.
  host.levels = {"0-7-0-5;1-5-0-5;1-0-0-3;"};
  StartMatch(GameMode::Puzzle, false);
  FinishComputerTurn();
  ASSERT_NO_FATAL_FAILURE(RestartAndContinue());
  Move("h1", "h8");
  Frames(2);
  EXPECT_TRUE(runtime->Find("WrongMoveBar")->shown);
  EXPECT_EQ(game->StatusText->text, "Not the winning move");
}

// The help a puzzle gets is kept as it comes, not only with the next move,
// so that a game killed meanwhile still knows of it.
TEST_F(KeptMatchTest, AKeptPuzzleLearnsOfItsHintAndWrongMoveAsTheyCome) {
  host.levels = {"0-7-0-5;1-5-0-5;1-0-0-3;"};  // only the rook of h1 to h3 mates in two
  StartMatch(GameMode::Puzzle, false);
  FinishComputerTurn();
  Frames(2);
  const auto kept = [&] {
    SavedMatch match;
    std::string error;
    EXPECT_TRUE(ReadSavedMatch(ReadFile(File()), match, error)) << error;
    return match;
  };
  Tap("HintBtn");
  Frames(2);
  ASSERT_TRUE(runtime->Find("HintMark")->shown);
  EXPECT_TRUE(kept().hinted);
  Move("h1", "h8");
  Frames(2);
  ASSERT_TRUE(runtime->Find("WrongMoveBar")->shown);
  EXPECT_EQ(kept().wrongTurn, 1);  // side 1's first move, after the computer's
}

TEST_F(KeptMatchTest, ANewMatchOrTheEndOfOneRemovesIt) {
  StartMatch(GameMode::TwoPlayer, false);
  Move("e2", "e4");
  EXPECT_TRUE(std::filesystem::exists(File()));
  game->NewGame();
  EXPECT_FALSE(std::filesystem::exists(File()));
  for (const auto& [from, to] :
       std::vector<std::pair<std::string, std::string>>{{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}})
    Move(from, to);
  EXPECT_TRUE(std::filesystem::exists(File()));
  Move("d8", "h4");  // mate
  EXPECT_FALSE(std::filesystem::exists(File()));
}

// A game that did not judge positions kept such matches as going on.
TEST_F(KeptMatchTest, AKeptMatchThatIsOverIsDroppedAndNeverContinued) {
  using Moves = std::vector<std::pair<std::string, std::string>>;
  const Moves cases[] = {
      {{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}},                            // mated
      {{"f2", "f3"}, {"e7", "e5"}, {"e1", "f2"}, {"d8", "h4"}, {"a2", "a3"}, {"h4", "f2"}},  // a king taken
      {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"},
       {"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}},  // the start three times
  };
  for (const Moves& moves : cases) {
    SCOPED_TRACE(moves.back().second);
    StartMatch(GameMode::TwoPlayer, false);
    for (const auto& [from, to] : moves) Move(from, to);
    ASSERT_NE(game->CurrentStatus, GameStatus::NowPlaying);
    {
      std::ofstream out(File());
      out << WriteSavedMatch(game->Snapshot());
    }
    Restart();
    SavedMatch match;
    EXPECT_FALSE(game->ReadSavedMatchFile(match));
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_NE(ReadFile(data / "log.txt").find("kept match match.txt dropped: the match is over"), std::string::npos);
  }
}

// The first piece of a side and kind on the board.
SavedPiece& OnBoard(SavedMatch& m, ChessSide side, ChessPieceType type) {
  for (SavedPiece& p : m.pieces)
    if (p.onBoard && p.piece.IsWhite == side && p.piece.Type == type) return p;
  throw std::logic_error("no such piece on the board");
}

// A kept file that reads may still have been edited or damaged into a match
// play cannot leave: such a one is dropped, never played on.
TEST_F(KeptMatchTest, AKeptMatchPlayCannotLeaveIsDroppedWithALogLine) {
  host.levels = std::vector<std::string>(5, "0-3-0-5;1-3-7-5;1-0-6-0;0-7-1-0;");
  host.level = 4;
  host.locked = {250};
  StartMatch(GameMode::Puzzle, true);
  Move("h7", "h6");
  FinishComputerTurn();
  SavedMatch played;
  std::string error;
  ASSERT_TRUE(ReadSavedMatch(ReadFile(File()), played, error)) << error;
  const struct {
    const char* name;
    std::function<void(SavedMatch&)> edit;
    const char* why;  // empty: the match goes on
  } cases[] = {
      {"as kept", [](SavedMatch&) {}, ""},
      {"no king at all",
       [](SavedMatch& m) {
         std::erase_if(m.pieces, [](const SavedPiece& p) { return p.piece.Type == ChessPieceType::King; });
       },
       "not one king a side"},
      {"a second king for side 2",
       [](SavedMatch& m) { OnBoard(m, White, ChessPieceType::Pawn).piece.Type = ChessPieceType::King; },
       "not one king a side"},
      {"a second king for side 1",
       [](SavedMatch& m) { OnBoard(m, Black, ChessPieceType::Pawn).piece.Type = ChessPieceType::King; },
       "not one king a side"},
      {"side 1's pawn on row 0",
       [](SavedMatch& m) { OnBoard(m, Black, ChessPieceType::Pawn).piece.Position = BoardPoint(0, 0); },
       "a pawn on the row it promotes on"},
      {"side 2's pawn on row 7",
       [](SavedMatch& m) { OnBoard(m, White, ChessPieceType::Pawn).piece.Position = BoardPoint(7, 7); },
       "a pawn on the row it promotes on"},
      {"a level past the ladder", [](SavedMatch& m) { m.level = 1048576; },
       "level index 1048576 is not one of the ladder's"},
      {"a puzzle the progress holds locked", [](SavedMatch& m) { m.level = 250; }, "puzzle 251 is not open"},
      {"a position that is no placement", [](SavedMatch& m) { m.positions.front() = std::string(1, 'x'); },
       "a position \"x\" that is no placement"},
      {"a position of nine files", [](SavedMatch& m) { m.positions.front() = "9/8/8/8/8/8/8/8/"; },
       "a position \"9/8/8/8/8/8/8/8/\" that is no placement"},
      {"a last position that is not the board's", [](SavedMatch& m) { m.positions.back() = "8/8/8/8/8/8/8/8/"; },
       "the last position is not the board's"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SavedMatch edited = played;
    c.edit(edited);
    {
      std::ofstream out(File(), std::ios::trunc);
      out << WriteSavedMatch(edited);
    }
    SavedMatch match;
    const bool goesOn = game->ReadSavedMatchFile(match);
    EXPECT_EQ(goesOn, std::string(c.why).empty());
    EXPECT_EQ(std::filesystem::exists(File()), goesOn);
    if (!goesOn) {
      EXPECT_NE(ReadFile(data / "log.txt").find(std::string("kept match match.txt dropped: ") + c.why),
                std::string::npos);
    }
  }
}

// The chooser's answer completes a promotion: until then the file keeps
// the match as the move before left it.
TEST_F(KeptMatchTest, APromotionWaitingForItsPieceIsNotKeptHalfMade) {
  host.levels = {"0-3-0-5;1-3-7-5;1-0-2-0;"};
  StartMatch(GameMode::Puzzle, true);
  Move("h3", "h2");
  FinishComputerTurn();
  Move("h2", "h1");
  ASSERT_TRUE(runtime->Find("PhongCap")->shown);
  platform::InputFrame background;
  background.background = true;
  runtime->RunFrame(1.0f / 60, background);
  Restart();
  SavedMatch match;
  ASSERT_TRUE(game->ReadSavedMatchFile(match));
  ASSERT_TRUE(game->ContinueMatch(match));
  EXPECT_EQ(Code("h2"), 11);
  EXPECT_EQ(Code("h1"), 0);
}

// While the kept match cannot be written, the game keeps it in memory: the
// menu's Continue goes on from the last move, and the file follows once
// the disk takes it.
TEST_F(KeptMatchTest, AMatchThatCannotBeWrittenIsKeptInMemoryAndWrittenLater) {
  std::filesystem::create_directories(File() / "in the way");
  StartMatch(GameMode::TwoPlayer, false);
  Move("e2", "e4");
  Move("e7", "e5");
  EXPECT_EQ(runtime->Kept().Fault(), platform::WriteFault::Other);
  SavedMatch match;
  ASSERT_TRUE(game->ReadSavedMatchFile(match));
  EXPECT_EQ(match.positions.size(), 3u);
  game->NewGame();  // another match meanwhile, then back to the kept one
  ASSERT_TRUE(game->ContinueMatch(match));
  EXPECT_EQ(Code("e4"), 12);
  EXPECT_EQ(Code("e5"), 11);
  Move("g1", "f3");
  std::filesystem::remove_all(File());
  Frames(3 * 60);
  ASSERT_TRUE(std::filesystem::is_regular_file(File()));
  std::string error;
  ASSERT_TRUE(ReadSavedMatch(ReadFile(File()), match, error)) << error;
  EXPECT_EQ(match.positions.size(), 4u);
}

TEST_F(KeptMatchTest, AnUnreadableKeptMatchIsDroppedWithALogLine) {
  {
    std::ofstream out(File());
    out << "chess match 1\nmode 9\nend\n";
  }
  SavedMatch match;
  EXPECT_FALSE(game->ReadSavedMatchFile(match));
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_NE(ReadFile(data / "log.txt").find("kept match match.txt dropped"), std::string::npos);
}

}  // namespace
}  // namespace game::testing
