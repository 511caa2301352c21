// The board's squares: pictures by colour choice, target marks that give
// back what they covered, and the one place a piece learns its square.
#include "game_screen_fixture.h"

namespace game::testing {
namespace {

using namespace Chess_Usercontrol;

// Checks how a board square shows, marks and gives back its pieces. SetView places a piece,
// TempView lays a target mark over it and remembers it, and ClearView lifts the mark and puts the
// remembered piece back. Squares keep the addresses of pieces, so the tests hold theirs in locals.
class CellBaseTest : public GameScreenTest {
 protected:
  ChessBase Piece(ChessSide side, ChessPieceType type) {
    ChessBase p;
    p.IsWhite = side;
    p.Type = type;
    return p;
  }
};

TEST_F(CellBaseTest, PictureIndexFollowsTheColourChoice) {
  CellBase& cell = Square("a1");
  const ChessBase whiteKing = Piece(White, ChessPieceType::King), blackPawn = Piece(Black, ChessPieceType::Pawn);
  game->IsMineWhite = false;
  // The numbers fit two runs of six, pawn first and king last: here White has the upper run, 6 + 5
  // = 11, and the flag swaps the runs.
  EXPECT_EQ(cell.GetChess(whiteKing), 11);
  EXPECT_EQ(cell.GetChess(blackPawn), 0);
  game->IsMineWhite = true;
  EXPECT_EQ(cell.GetChess(whiteKing), 5);
  EXPECT_EQ(cell.GetChess(blackPawn), 6);
}

TEST_F(CellBaseTest, AMarkIsADotOrARingAroundThePieceItWouldTake) {
  struct Case {
    bool occupied, showsMover;
    const char* mark;   // the picture of the square's Mark
    const char* shown;  // the picture of its Piece while marked
    float alpha;        // and its opacity
  };
  const Case cases[] = {
      {true, false, "target_ring", "piece_white_knight", 1},
      {false, false, "target_dot", "", 0},
      // The description may ask for the mover's faint copy over the target.
      {true, true, "target_ring", "piece_black_queen", 0.5f},
      {false, true, "target_dot", "piece_black_queen", 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mark) + (c.showsMover ? " with the mover" : ""));
    game->TargetShowsMover = c.showsMover;
    CellBase& cell = Square("e4");
    ChessBase knight = Piece(White, ChessPieceType::Knight), queen = Piece(Black, ChessPieceType::Queen);
    // The last pass's knight no longer exists, so the remembered piece is dropped first, lest
    // ClearView put it back.
    cell.ClearPreCell();
    cell.ClearView();
    if (c.occupied) cell.SetView(knight);
    cell.TempView(queen);
    EXPECT_EQ(cell.CurrentType, &queen);
    EXPECT_EQ(cell.CellStatus, CellBase::CellType::Temp);
    const platform::ScreenObject* mark = runtime->Find("e4")->Find("Mark");
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->shown);
    EXPECT_EQ(mark->picture->picture.name, c.mark);
    EXPECT_EQ(PieceShown("e4"), c.shown);
    EXPECT_FLOAT_EQ(cell.image->picture->color.a, c.alpha);
    cell.TempView(queen);  // a promotion square is marked four times
    // The second mark must not remember the queen of the first as the piece it covered, or
    // ClearView would leave the mover standing here.
    EXPECT_EQ(cell.PreChess, c.occupied ? &knight : nullptr);
    cell.ClearView();
    EXPECT_FALSE(mark->shown);
    EXPECT_EQ(cell.CurrentType, c.occupied ? &knight : nullptr);
    EXPECT_EQ(PieceShown("e4"), c.occupied ? "piece_white_knight" : "");
    if (c.occupied) {
      // After a faint mover at 0.5 the knight must be opaque again.
      EXPECT_EQ(cell.image->picture->color, (platform::Color{1, 1, 1, 1}));
    }
  }
}

TEST_F(CellBaseTest, AMarkOnAnEmptySquareLeavesItEmpty) {
  CellBase& cell = Square("e4");
  ChessBase queen = Piece(Black, ChessPieceType::Queen);
  cell.TempView(queen);
  cell.ClearView();
  EXPECT_EQ(cell.CurrentType, nullptr);
  EXPECT_EQ(PieceShown("e4"), "");
}

TEST_F(CellBaseTest, ClearingThePreviousPieceFirstAlwaysEmptiesTheSquare) {
  CellBase& cell = Square("e4");
  ChessBase knight = Piece(White, ChessPieceType::Knight), queen = Piece(Black, ChessPieceType::Queen);
  cell.SetView(knight);
  cell.TempView(queen);
  // This order matters: with the knight still remembered, ClearView would bring it back.
  cell.ClearPreCell();
  cell.ClearView();
  EXPECT_EQ(cell.CurrentType, nullptr);
  EXPECT_EQ(PieceShown("e4"), "");
}

TEST_F(CellBaseTest, SetViewGivesTheRecordItsColumnAndRow) {
  CellBase& cell = Square("e1");
  ASSERT_EQ(cell.PosX, 3);
  ASSERT_EQ(cell.PosY, 0);
  ChessBase king = Piece(White, ChessPieceType::King);
  cell.SetView(king);
  // The record takes the screen's column and row, not the board's: column 3 is file 8 - 3 = 5, and
  // row 0 is rank 1.
  EXPECT_EQ(king.Position, BoardPoint(3, 0));
  EXPECT_EQ(ScreenToBoard(3, 0), BoardPoint(5, 1));
}

TEST_F(CellBaseTest, AKindWithoutAnOffsetKeepsItsPlacement) {
  CellBase& cell = Square("e4");
  game->AddPosY = {5, 6};
  ChessBase pawn = Piece(White, ChessPieceType::Pawn), rook = Piece(White, ChessPieceType::Rook);
  cell.SetView(pawn);
  EXPECT_EQ(cell.image->position, (platform::Vec2{0, 5}));
  cell.SetView(rook);
  // The list has two offsets and none for a rook, so the image stays at the pawn's 5 instead of
  // returning to 0.
  EXPECT_EQ(cell.image->position, (platform::Vec2{0, 5}));
}

}  // namespace
}  // namespace game::testing
