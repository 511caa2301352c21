/*
 * Pins down the target lists of each piece's move generator on small boards, order and duplicates
 * included, since lists are compared element by element. Squares are (x, y), both counted from 1,
 * with y as the rank. A piece code is ten times the type plus the side, 1 for Black and 2 for
 * White, so 32 is a White knight. The last test goes through the dispatcher that chooses among the
 * generators.
 */
#include <gtest/gtest.h>

#include "rules/chess_rules.h"
#include "rules/pieces.h"
#include "tests/rules/test_boards.h"

namespace Chess_Usercontrol {
namespace {

using testing::Board;
using testing::EmptyBoard;

constexpr const char* Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// Keeps the squares in the order written and keeps repeats, which the promotion cases rely on.
PointList Points(std::initializer_list<std::pair<int, int>> squares) {
  PointList list;
  for (auto [x, y] : squares) list.emplace_back(x, y);
  return list;
}

// Puts one piece on an otherwise empty framed board.
BoardState Lone(int x, int y, std::int32_t code) {
  BoardState b = EmptyBoard();
  b.at(x, y) = code;
  return b;
}

// The single step is listed before the double one; White climbs from rank 2 and Black descends
// from rank 7.
TEST(PawnTargets, StartingPositionSteps) {
  const BoardState b = Board(Start);
  EXPECT_EQ(clsPawn::FindAllPossibleMove(b, {5, 2}), Points({{5, 3}, {5, 4}}));
  EXPECT_EQ(clsPawn::FindAllPossibleMove(b, {5, 7}), Points({{5, 6}, {5, 5}}));
}

// A knight on a4 blocks only the double step, while one on a3 blocks both, as a pawn cannot jump.
TEST(PawnTargets, DoubleStepNeedsBothSquaresEmpty) {
  EXPECT_EQ(clsPawn::FindAllPossibleMove(Board("8/8/8/8/n7/8/P7/8"), {1, 2}), Points({{1, 3}}));
  EXPECT_EQ(clsPawn::FindAllPossibleMove(Board("8/8/8/8/8/n7/P7/8"), {1, 2}), PointList());
  EXPECT_EQ(clsPawn::FindAllPossibleMove(Board("8/p7/N7/8/8/8/8/8"), {1, 7}), PointList());
}

// One copy for each piece the pawn may become. The four forward copies come before those of a
// capture, here on d8 for White and f1 for Black.
TEST(PawnTargets, PromotionSquaresAreListedFourTimes) {
  const PointList forward = Points({{5, 8}, {5, 8}, {5, 8}, {5, 8}});
  const PointList both = Points({{5, 8}, {5, 8}, {5, 8}, {5, 8}, {4, 8}, {4, 8}, {4, 8}, {4, 8}});
  EXPECT_EQ(clsPawn::FindAllPossibleMove(Board("3r4/4P3/8/8/8/8/8/8"), {5, 7}), both);
  EXPECT_EQ(clsPawn::FindAllPossibleMove(Board("8/4P3/8/8/8/8/8/8"), {5, 7}), forward);
  EXPECT_EQ(clsPawn::FindAllPossibleMove(Board("8/8/8/8/8/8/4p3/5N2"), {5, 2}),
            Points({{5, 1}, {5, 1}, {5, 1}, {5, 1}, {6, 1}, {6, 1}, {6, 1}, {6, 1}}));
}

// The enemy pawn on e5 blocks the step in both boards; only the diagonal pieces change sides, and
// the left capture is listed first.
TEST(PawnTargets, NeverTakesOwnPiecesAndNeverTakesForward) {
  EXPECT_EQ(clsPawn::FindAllPossibleMove(Board("8/8/8/3NpN2/4P3/8/8/8"), {5, 4}), PointList());
  EXPECT_EQ(clsPawn::FindAllPossibleMove(Board("8/8/8/3npn2/4P3/8/8/8"), {5, 4}), Points({{4, 5}, {6, 5}}));
  // On the a-file the left capture looks at the frame and finds nothing.
  EXPECT_EQ(clsPawn::FindAllPossibleMove(Board("8/8/1p6/P7/8/8/8/8"), {1, 5}), Points({{1, 6}, {2, 6}}));
}

TEST(PawnTargets, EnPassantTargetOfTheMatch) {
  const BoardState b = Board("8/8/8/3pP3/4p3/8/8/8");
  // The target d6 lies diagonally ahead of the White pawn on e5 but not of the Black pawn on e4,
  // so only White gains a move. Without the argument there is no such capture.
  EXPECT_EQ(clsPawn::FindAllPossibleMove(b, {5, 5}, {4, 6}), Points({{5, 6}, {4, 6}}));
  EXPECT_EQ(clsPawn::FindAllPossibleMove(b, {5, 4}, {4, 6}), Points({{5, 3}}));
  EXPECT_EQ(clsPawn::FindAllPossibleMove(b, {5, 5}), Points({{5, 6}}));
}

// The argument is the square the pawn landed on, and the answer is the one it passed over: rank 4
// gives 3, rank 5 gives 6, and another rank gives the default point. The board is empty, so no
// pawn need stand there.
TEST(PawnTargets, EnPassantSquareAfterADoubleStep) {
  const BoardState b = EmptyBoard();
  EXPECT_EQ(clsPawn::GetEnPassantVector2(b, {3, 4}), BoardPoint(3, 3));
  EXPECT_EQ(clsPawn::GetEnPassantVector2(b, {3, 5}), BoardPoint(3, 6));
  EXPECT_EQ(clsPawn::GetEnPassantVector2(b, {3, 6}), BoardPoint());
}

// Position counts rows from 0 to 7, unlike the board squares, and either end row passes without
// the test setting a side.
TEST(PawnTargets, PromotionTestLooksAtTheScreenRow) {
  ChessBase piece;
  for (int row = 0; row < 8; ++row) {
    piece.Position = {3, row};
    EXPECT_EQ(clsPawn::Promotion(piece, ChessPieceType::Queen), row == 0 || row == 7) << row;
  }
}

TEST(KnightTargets, JumpOrderFromTheCorners) {
  EXPECT_EQ(clsKnight::FindAllPossibleMove(Lone(1, 1, 32), {1, 1}), Points({{2, 3}, {3, 2}}));
  EXPECT_EQ(clsKnight::FindAllPossibleMove(Lone(8, 8, 31), {8, 8}), Points({{6, 7}, {7, 6}}));
  // All eight jumps fit from here, so this list shows the full order; a corner keeps the same
  // order with the jumps off the board left out.
  EXPECT_EQ(clsKnight::FindAllPossibleMove(Lone(4, 4, 31), {4, 4}),
            Points({{3, 6}, {5, 6}, {2, 5}, {6, 5}, {2, 3}, {6, 3}, {3, 2}, {5, 2}}));
}

TEST(SlidingTargets, RaysInDirectionOrder) {
  const PointList rook = clsRook::FindAllPossibleMove(Lone(1, 1, 42), {1, 1});
  EXPECT_EQ(rook, Points({{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {2, 1}, {3, 1}, {4, 1}, {5, 1},
                          {6, 1}, {7, 1}, {8, 1}}));
  const PointList queen = clsQueen::FindAllPossibleMove(Lone(4, 4, 51), {4, 4});
  // From d4 the rays hold 4 up, 4 right, 3 down and 3 left, which is 14, plus 13 diagonal squares.
  // The assertion stops the test before a shorter list is indexed.
  ASSERT_EQ(queen.size(), 27u);
  EXPECT_EQ(queen[0], BoardPoint(4, 5));   // up first
  EXPECT_EQ(queen[4], BoardPoint(5, 4));   // then right
  EXPECT_EQ(queen[8], BoardPoint(4, 3));   // then down
  EXPECT_EQ(queen[11], BoardPoint(3, 4));  // then left
  EXPECT_EQ(queen[14], BoardPoint(5, 5));  // the diagonals come after the four rook rays
}

TEST(SlidingTargets, RayStopsBeforeOwnPieceAndOnEnemyPiece) {
  // Bishop on c1 with its own pawn on d2 and an enemy knight on b2.
  EXPECT_EQ(clsBishop::FindAllPossibleMove(Board("8/8/8/8/8/8/1n1P4/2B5"), {3, 1}), Points({{2, 2}}));
  // The first ray ends on the knight at e4, which is included as a capture; the last one has only
  // a2 before the edge.
  EXPECT_EQ(clsBishop::FindAllPossibleMove(Board("8/8/8/8/4n3/8/8/1B6"), {2, 1}),
            Points({{3, 2}, {4, 3}, {5, 4}, {1, 2}}));
}

// The first list must survive a second call. Side is shared by the class, so it ends as 1, the
// side digit of code 41.
TEST(SlidingTargets, EachCallStartsANewList) {
  const BoardState b = Lone(1, 1, 42);
  const PointList first = clsRook::FindAllPossibleMove(b, {1, 1});
  clsRook::FindAllPossibleMove(Lone(8, 8, 41), {8, 8});
  EXPECT_EQ(first.size(), 14u);
  EXPECT_EQ(clsRook::Side, 1);
}

TEST(KingTargets, NeighbourOrderAndNoCastling) {
  EXPECT_EQ(clsKing::FindAllPossibleMove(Board(Start), {5, 1}), PointList());
  // The squares between king and rooks are empty, yet only the five neighbours on the board are
  // listed.
  EXPECT_EQ(clsKing::FindAllPossibleMove(Board("8/8/8/8/8/8/8/R3K2R"), {5, 1}),
            Points({{6, 1}, {4, 1}, {5, 2}, {6, 2}, {4, 2}}));
  EXPECT_EQ(clsKing::FindAllPossibleMove(Lone(4, 4, 62), {4, 4}),
            Points({{5, 4}, {3, 4}, {4, 5}, {4, 3}, {5, 5}, {3, 5}, {5, 3}, {3, 3}}));
}

TEST(Dispatcher, PicksTheGeneratorByTheTypeGiven) {
  const BoardState b = Lone(4, 4, 51);
  // The square holds a queen, but the type passed in decides; a type without a generator yields an
  // empty list.
  EXPECT_EQ(clsChessRules::FindAllPossibleMove(b, {4, 4}, ChessPieceType::Knight),
            clsKnight::FindAllPossibleMove(b, {4, 4}));
  EXPECT_EQ(clsChessRules::FindAllPossibleMove(b, {4, 4}, ChessPieceType::Null), PointList());
  EXPECT_EQ(clsChessRules::FindAllPossibleMove(b, {4, 4}, static_cast<ChessPieceType>(0)), PointList());
}

}  // namespace
}  // namespace Chess_Usercontrol
