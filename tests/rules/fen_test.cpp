/*
 * Checks the board's text form in both directions, first the piece placement alone and then the
 * whole match text with side, castling rights and en-passant square. The expectations also fix the
 * behaviour at the edges: boards without a frame, unknown codes, short or overlong ranks, and what
 * is left on the board after a failure. Boards come from the Board helper, and StartMatch supplies
 * the match for the last two tests.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "rules/fen.h"
#include "tests/rules/test_boards.h"

namespace Chess_Usercontrol {
namespace {

using testing::Board;

constexpr const char* Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

TEST(PlacementText, WrittenWithAFinalSlash) {
  EXPECT_EQ(clsFEN::GetPiecePlacementString(Board("8/8/8/8/8/8/8/8")), "8/8/8/8/8/8/8/8/");
  EXPECT_EQ(clsFEN::GetPiecePlacementString(Board("4k3/8/8/8/8/8/8/4K3")), "4k3/8/8/8/8/8/8/4K3/");
  EXPECT_EQ(clsFEN::GetPiecePlacementString(Board(Start)), std::string(Start) + "/");
}

TEST(PlacementText, BoardWithoutFrameGetsAnExtraGroup) {
  BoardState b;
  clsFEN::SetPiecePlacement(b, Start);
  // Clears the -1 border along with the pieces. The ninth group, an 8 with no slash after it,
  // appears because of that.
  b.cells.fill(0);
  b.at(5, 1) = 62;
  EXPECT_EQ(clsFEN::GetPiecePlacementString(b), "8/8/8/8/8/8/8/4K3/8");
}

TEST(PlacementText, UnknownCodesWriteNothingAndAreNotCountedAsEmpty) {
  BoardState b = Board("8/8/8/8/8/8/8/8");
  // The 77 on a8 leaves no trace: the rank reads k6, which accounts for seven squares only.
  b.at(1, 8) = 77;
  b.at(2, 8) = 61;
  EXPECT_EQ(clsFEN::GetPiecePlacementString(b), "k6/8/8/8/8/8/8/8/");
}

// The tens digit is the kind and the units digit the side, 2 for White and 1 for Black: 42 is a
// white rook, 31 a black knight.
TEST(PlacementReading, CodesOfTheStartingPosition) {
  const BoardState b = Board(Start);
  EXPECT_EQ(b.at(1, 1), 42);
  EXPECT_EQ(b.at(5, 1), 62);
  EXPECT_EQ(b.at(5, 8), 61);
  EXPECT_EQ(b.at(1, 7), 11);
  EXPECT_EQ(b.at(3, 1), 22);  // bishop 2 before knight 3
  EXPECT_EQ(b.at(2, 8), 31);
  EXPECT_EQ(b.at(0, 4), -1);
}

TEST(PlacementReading, ShortRanksLeaveCellsAndOddCharactersSkipASquare) {
  // Starts from a full board so that cells the reader does not touch can be told from those it
  // clears.
  BoardState b = Board(Start);
  clsFEN::SetPiecePlacement(b, "4/8/8/8/8/8/8/8");
  EXPECT_EQ(b.at(1, 8), 0);
  EXPECT_EQ(b.at(4, 8), 0);
  EXPECT_EQ(b.at(5, 8), 61);  // not reached by the short rank
  b.at(2, 1) = 32;
  clsFEN::SetPiecePlacement(b, "8/8/8/8/8/8/8/KX6");
  EXPECT_EQ(b.at(1, 1), 62);
  EXPECT_EQ(b.at(2, 1), 32);  // the X skips its square without touching it
  EXPECT_EQ(b.at(3, 1), 0);
}

TEST(PlacementReading, RankCountAndOverflow) {
  BoardState b;
  EXPECT_THROW(clsFEN::SetPiecePlacement(b, "8/8/8/8/8/8/8"), std::out_of_range);
  EXPECT_NO_THROW(clsFEN::SetPiecePlacement(b, "8/8/8/8/8/8/8/8/"));
  // After nine files the P would fall on x = 10, outside the array. After eight it falls on x = 9,
  // inside the frame, and the frame is written afterwards, so the cell ends as -1.
  EXPECT_THROW(clsFEN::SetPiecePlacement(b, "9P/8/8/8/8/8/8/8"), std::out_of_range);
  EXPECT_NO_THROW(clsFEN::SetPiecePlacement(b, "8P/8/8/8/8/8/8/8"));  // the frame column, rewritten
  EXPECT_EQ(b.at(9, 8), -1);
}

// Ranks are stored as they are read and the frame comes only after them, so a board whose reading
// threw is half filled and must not be given to code that relies on the frame.
TEST(PlacementReading, FailureKeepsWhatWasWrittenAndNoFrame) {
  BoardState b;
  EXPECT_THROW(clsFEN::SetPiecePlacement(b, "k7/8/8"), std::out_of_range);
  EXPECT_EQ(b.at(1, 8), 61);
  EXPECT_EQ(b.at(0, 0), 0);
}

ControllerFields StartMatch() {
  ControllerFields game;
  game._BoardState = Board(Start);
  game.isWhite = White;
  return game;
}

TEST(FenText, FullTextAndBookKey) {
  ControllerFields game = StartMatch();
  EXPECT_EQ(clsFEN::GetFEN(game), std::string(Start) + "/ w KQkq - 0 1");
  EXPECT_EQ(clsFEN::GetFENWithoutMoveNumber(game), std::string(Start) + "/ w KQkq -");
  game.isWhite = static_cast<ChessSide>(0);
  // These flags differ from one another only in case: capitals are White's rights. With three
  // cleared, only Black's king side is left, written as k.
  game.KINGsideCastling = game.QUEENsideCastling = game.queensideCastling = false;
  EXPECT_EQ(clsFEN::GetFENWithoutMoveNumber(game), std::string(Start) + "/ b k -");
  game.kingsideCastling = false;
  game._EnPassantPoint = {5, 3};
  EXPECT_EQ(clsFEN::GetFENWithoutMoveNumber(game), std::string(Start) + "/ b - e3");
  // The full text writes - for en passant although e3 is set; only the key without move numbers
  // carries the square.
  EXPECT_EQ(clsFEN::GetFEN(game), std::string(Start) + "/ b - - 0 1");
}

TEST(FenText, SetFenRewritesTheMatchFromItsOwnText) {
  ControllerFields game = StartMatch();
  game._BoardState.cells.fill(0);
  game._BoardState.at(5, 1) = 62;
  game._BoardState.at(5, 8) = 61;
  game.kingsideCastling = false;
  game._EnPassantPoint = {4, 6};
  // The text argument has no effect; the match is rebuilt from its own state. That restores the
  // frame and keeps the cleared right, but drops the en-passant square, which the full text does
  // not carry.
  clsFEN::SetFEN(game, "ignored");
  EXPECT_EQ(game._BoardState, Board("4k3/8/8/8/8/8/8/4K3"));  // frame written again
  EXPECT_EQ(game.isWhite, White);
  EXPECT_TRUE(game.KINGsideCastling && game.QUEENsideCastling && game.queensideCastling);
  EXPECT_FALSE(game.kingsideCastling);
  EXPECT_EQ(game._EnPassantPoint, BoardPoint());
  game.isWhite = static_cast<ChessSide>(0);
  clsFEN::SetFEN(game, "");
  // Side 0 is written as b, so it comes back as Black.
  EXPECT_EQ(game.isWhite, Black);
}

}  // namespace
}  // namespace Chess_Usercontrol
