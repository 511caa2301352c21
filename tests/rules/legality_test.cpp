#include <gtest/gtest.h>

#include <random>

#include "rules/chess_rules.h"
#include "rules/fen.h"
#include "rules/pieces.h"
#include "tests/reference/reference_rules.h"
#include "tests/rules/test_boards.h"

namespace Chess_Usercontrol {
namespace {

using testing::Board;

TEST(Check, StartingPositionHasNoCheckAndMovesForBoth) {
  const BoardState b = Board("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
  for (int side : {1, 2}) {
    EXPECT_FALSE(clsKing::IsChecked(b, side));
    EXPECT_TRUE(clsChessRules::LegalMoveAvaiable(b, side));
  }
}

TEST(Check, RookOnTheFileAndThePinnedBishop) {
  EXPECT_TRUE(clsKing::IsChecked(Board("4r3/8/8/8/8/8/8/4K3"), White));
  const BoardState pinned = Board("4r3/8/8/8/8/8/4B3/4K3");
  EXPECT_FALSE(clsKing::IsChecked(pinned, White));
  EXPECT_EQ(clsChessRules::FindAllLegalMove(pinned, {5, 2}, ChessPieceType::Bishop), PointList());
}

TEST(Check, PawnsAttackOnlyDiagonallyForward) {
  EXPECT_TRUE(clsKing::IsChecked(Board("8/8/8/8/8/8/3p4/4K3"), White));
  EXPECT_FALSE(clsKing::IsChecked(Board("8/8/8/8/8/8/4p3/4K3"), White));
  EXPECT_FALSE(clsKing::IsChecked(Board("8/8/8/8/8/8/8/3pK3"), White));
  EXPECT_TRUE(clsKing::IsChecked(Board("8/8/8/8/8/3p4/4K3/8"), White));
  EXPECT_FALSE(clsKing::IsChecked(Board("8/8/8/8/8/8/4K3/3p4"), White));  // behind the pawn
  EXPECT_TRUE(clsKing::IsChecked(Board("4k3/3P4/8/8/8/8/8/8"), Black));
}

TEST(Check, PinnedPieceStillGivesCheckAndKingsGuardTheirNeighbours) {
  // The Black rook on e5 is pinned by the White queen on e1... and still checks the White king on a5.
  EXPECT_TRUE(clsKing::IsChecked(Board("4k3/8/8/K3r3/8/8/8/4Q3"), White));
  // Kings facing each other: neither may step next to the other.
  const BoardState kings = Board("8/8/8/3k4/8/3K4/8/8");
  const PointList moves = clsChessRules::FindAllLegalMove(kings, {4, 3}, ChessPieceType::King);
  for (const BoardPoint& p : moves) EXPECT_LT(p.Y(), 4) << p.X() << "," << p.Y();
  EXPECT_EQ(moves.size(), 5u);
}

TEST(Check, SideWithoutKingIsNeverInCheck) {
  const BoardState b = Board("8/8/8/8/8/8/3q4/8");
  EXPECT_EQ(clsKing::FindKingPosition(b, White), BoardPoint());
  EXPECT_FALSE(clsKing::IsChecked(b, White));
}

TEST(LegalMoves, StalemateAndMateWithTheQueen) {
  const BoardState stalemate = Board("k7/8/8/8/8/6q1/8/7K");
  EXPECT_FALSE(clsChessRules::LegalMoveAvaiable(stalemate, White));
  EXPECT_FALSE(clsKing::IsChecked(stalemate, White));
  const BoardState mate = Board("8/8/8/8/8/6k1/6q1/7K");
  EXPECT_FALSE(clsChessRules::LegalMoveAvaiable(mate, White));
  EXPECT_TRUE(clsKing::IsChecked(mate, White));
}

TEST(LegalMoves, PromotionSquareKeepsItsFourCopies) {
  const BoardState b = Board("8/4P3/8/8/8/8/8/K6k");
  const PointList moves = clsChessRules::FindAllLegalMove(b, {5, 7}, ChessPieceType::Pawn);
  EXPECT_EQ(moves, PointList(4, BoardPoint(5, 8)));
}

TEST(LegalMoves, TrialUsesTheTypeGivenNotTheSquaresCode) {
  // A White rook on e2 shields its king from the rook on e8. Asked as a king, the piece
  // moves as a second king: off the file it leaves the real one on e1 in check, except
  // on d1, where the scan for the king finds the moved piece first, and it is safe.
  const BoardState b = Board("4r3/8/8/8/8/8/4R3/4K3");
  EXPECT_EQ(clsChessRules::FindAllLegalMove(b, {5, 2}, ChessPieceType::Rook).size(), 6u);
  EXPECT_EQ(clsChessRules::FindAllLegalMove(b, {5, 2}, ChessPieceType::King),
            (PointList{BoardPoint(5, 3), BoardPoint(4, 1)}));
}

TEST(TryMove, MovesWhateverStandsOnTheOriginAndNothingElse) {
  BoardState b = Board("8/P7/8/8/8/2p5/8/1N6");
  clsChessRules::TryMove(b, clsMove({2, 1}, {3, 3}));
  EXPECT_EQ(b.at(2, 1), 0);
  EXPECT_EQ(b.at(3, 3), 32);
  clsMove promote({1, 7}, {1, 8});
  promote.PromoteTo = ChessPieceType::Queen;
  clsChessRules::TryMove(b, promote);
  EXPECT_EQ(b.at(1, 8), 12);
  clsChessRules::TryMove(b, clsMove({4, 4}, {4, 5}));  // from an empty square
  EXPECT_EQ(b.at(4, 5), 0);
}

TEST(CanMove, FindsTheSquareInTheList) {
  EXPECT_FALSE(clsChessRules::CanMove({}, {1, 1}));
  EXPECT_TRUE(clsChessRules::CanMove({{2, 2}, {1, 1}}, {1, 1}));
  EXPECT_FALSE(clsChessRules::CanMove({{2, 2}}, {1, 1}));
}

// The generators, the check test and the legal-move filter (which answers
// by looking out from the king); on random boards, odd codes included,
// they must agree with the plain versions of the tests' own, which list
// every enemy piece's targets.
BoardState RandomBoard(std::mt19937& rng) {
  static constexpr int codes[] = {11, 12, 21, 22, 31, 32, 41, 42, 51, 52, 61, 62, 13, 20, 39, 45, 60, 69, 70, 99};
  BoardState b = testing::EmptyBoard();
  std::uniform_int_distribution<int> square(1, 8), code(0, std::size(codes) - 1), count(2, 24);
  for (int n = count(rng); n > 0; --n) b.at(square(rng), square(rng)) = codes[code(rng)];
  // Usually one king each, sometimes none or two.
  for (int side : {1, 2}) {
    for (int k = std::uniform_int_distribution<int>(0, 5)(rng) == 0 ? 0 : 1; k > 0; --k)
      b.at(square(rng), square(rng)) = KingCode(side);
  }
  return b;
}

TEST(CheckTest, AgreesWithListingEveryEnemyTarget) {
  std::mt19937 rng(20261222);
  for (int i = 0; i < 600; ++i) {
    const BoardState b = RandomBoard(rng);
    // Two boards in three with an en-passant target on a square a pawn can
    // pass over, whatever stands there. Only pieces of the two sides are
    // asked to move with it: the check test, which looks out from the king,
    // lets a pawn's en-passant target reach a king of those two sides only
    // (where its diagonal capture reaches it anyway), not one of another
    // side digit standing on the target; no board of the game holds one.
    std::uniform_int_distribution<int> file(1, 8), kind(0, 2);
    const int passed = kind(rng);
    const BoardPoint ep = passed == 0 ? BoardPoint() : BoardPoint(file(rng), passed == 1 ? 3 : 6);
    for (int side : {1, 2}) {
      ASSERT_EQ(clsKing::IsChecked(b, side), reference::IsChecked(b, side))
          << clsFEN::GetPiecePlacementString(b) << " side " << side;
    }
    for (int x = 1; x <= 8; ++x) {
      for (int y = 1; y <= 8; ++y) {
        const int v = b.at(x, y);
        if (v <= 0) continue;
        for (int type = 1; type <= 6; ++type) {
          const auto t = static_cast<ChessPieceType>(type);
          ASSERT_EQ(clsChessRules::FindAllPossibleMove(b, {x, y}, t, ep),
                    reference::FindAllPossibleMove(b, {x, y}, t, ep))
              << clsFEN::GetPiecePlacementString(b) << " square " << x << "," << y << " type " << type;
          const BoardPoint legalEp = SideOf(v) == Black || SideOf(v) == White ? ep : BoardPoint();
          ASSERT_EQ(clsChessRules::FindAllLegalMove(b, {x, y}, t, legalEp),
                    reference::FindAllLegalMove(b, {x, y}, t, legalEp))
              << clsFEN::GetPiecePlacementString(b) << " square " << x << "," << y << " type " << type << " en passant "
              << legalEp.X() << "," << legalEp.Y();
        }
      }
    }
  }
}

}  // namespace
}  // namespace Chess_Usercontrol
