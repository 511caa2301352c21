/*
 * Pins down the small value types the rules are built on: move text read and written, the defaults
 * of fresh records, the mapping between screen and board squares, and the layout of the framed
 * board array. Each test builds its own values, so they share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "rules/board_state.h"
#include "rules/chess_base.h"
#include "rules/cls_move.h"

namespace Chess_Usercontrol {
namespace {

// One row of the reading table: the text and the squares and promotion expected from it.
struct MoveText {
  const char* text;
  BoardPoint cur, next;
  ChessPieceType promote;
};

TEST(MoveText, ReadsSquaresAndPromotion) {
  const MoveText cases[] = {
      {"e2e4", {5, 2}, {5, 4}, ChessPieceType::Null},
      {"A1H8", {1, 1}, {8, 8}, ChessPieceType::Null},
      {"E7E8=Q", {5, 7}, {5, 8}, ChessPieceType::Queen},
      {"e7e8=q", {5, 7}, {5, 8}, ChessPieceType::Queen},
      {"E7E8=N", {5, 7}, {5, 8}, ChessPieceType::Knight},
      {"b2b1=r", {2, 2}, {2, 1}, ChessPieceType::Rook},
      {"g7g8xb", {7, 7}, {7, 8}, ChessPieceType::Bishop},  // the fifth character is not looked at
      {"E7E8=K", {5, 7}, {5, 8}, static_cast<ChessPieceType>(0)},
      {"E7E8", {5, 7}, {5, 8}, ChessPieceType::Null},
      {"E7E8Q", {5, 7}, {5, 8}, ChessPieceType::Null},  // only a six-character text promotes
      {"e7e8=qq", {5, 7}, {5, 8}, ChessPieceType::Null},
      {"i9a0", {9, 9}, {1, 0}, ChessPieceType::Null},  // no range check: the caller must look
  };
  for (const MoveText& c : cases) {
    const clsMove m(c.text);
    EXPECT_EQ(m.CurPos, c.cur) << c.text;
    EXPECT_EQ(m.NewPos, c.next) << c.text;
    EXPECT_EQ(m.PromoteTo, c.promote) << c.text;
    EXPECT_EQ(m.Score, 0) << c.text;
  }
}

// Four characters are the least a move needs; three already throw.
TEST(MoveText, TooShortTextIsAnOutOfRangeError) {
  for (const char* text : {"", "e2", "e2e"}) EXPECT_THROW(clsMove{text}, std::out_of_range) << text;
}

TEST(MoveText, WritesUpperCaseWithPromotionSuffix) {
  clsMove m({5, 7}, {5, 8});
  EXPECT_EQ(m.ToString(), "E7E8");
  const std::pair<ChessPieceType, const char*> suffixes[] = {
      {ChessPieceType::Queen, "E7E8=Q"}, {ChessPieceType::Rook, "E7E8=R"}, {ChessPieceType::Bishop, "E7E8=B"},
      {ChessPieceType::Knight, "E7E8=N"}, {ChessPieceType::King, "E7E8"},  {ChessPieceType::Pawn, "E7E8"},
  };
  // King and pawn are no promotion kinds and write no suffix. Reading the written text back must
  // give the same text, which for those two holds although the kind itself is gone.
  for (auto [type, text] : suffixes) {
    m.PromoteTo = type;
    EXPECT_EQ(m.ToString(), text);
    EXPECT_EQ(clsMove(m.ToString()).ToString(), text);
  }
}

TEST(MoveRecord, BlankMoveAndFreshPieceRecord) {
  const clsMove blank;
  EXPECT_TRUE(blank.IsBlank());
  EXPECT_EQ(blank.PromoteTo, ChessPieceType::Null);
  const ChessBase piece;
  EXPECT_EQ(piece.Type, ChessPieceType::Pawn);
  // Side 0 is neither of the digits 1 and 2 that piece codes carry.
  EXPECT_EQ(static_cast<int>(piece.IsWhite), 0);
  EXPECT_EQ(piece.Position, BoardPoint());
}

// The screen column runs against the files and the row starts at 0: column 3, row 0 gives x = 8 -
// 3 = 5 and y = 0 + 1 = 1.
TEST(ScreenSquares, MapToBoardSquares) {
  EXPECT_EQ(ScreenToBoard(3, 0), BoardPoint(5, 1));  // e1
  EXPECT_EQ(ScreenToBoard(0, 7), BoardPoint(8, 8));  // h8
  EXPECT_EQ(BoardToScreen(1, 1), BoardPoint(7, 0));  // a1
}

TEST(BoardArray, FrameHoldsMinusOneOnlyOnTheBorder) {
  BoardState board;
  for (std::int32_t v : board.cells) EXPECT_EQ(v, 0);
  board.WriteFrame();
  int frame = 0;
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 10; ++y) {
      const bool border = x == 0 || y == 0 || x == 9 || y == 9;
      EXPECT_EQ(board.at(x, y), border ? -1 : 0) << x << "," << y;
      frame += border;
    }
  }
  // The 10 by 10 array less the 8 by 8 board: 100 - 64 = 36.
  EXPECT_EQ(frame, 36);
  // The index is x * 10 + y, so (3, 4) is cell 34. Code that goes through cells directly depends
  // on this order.
  EXPECT_EQ(&board.at(3, 4), &board.cells[34]);  // y varies fastest
}

TEST(BoardArray, IndexOutsideTheArrayIsAnError) {
  const BoardState board;
  // By that index (10, 0) would be 100, one past the last cell, and (0, -1) would be -1. The
  // coordinate 1e30 does not fit an int at all and must still end in the same exception.
  EXPECT_THROW(board.at(10, 0), std::out_of_range);
  EXPECT_THROW(board.at(0, -1), std::out_of_range);
  EXPECT_THROW(board.at(BoardPoint(1e30f, 1.0f)), std::out_of_range);
}

}  // namespace
}  // namespace Chess_Usercontrol
