// The static evaluation: material, the seven tables with their mappings,
// the bishop pair, the dead-draw test and the end-game switch.

#include <gtest/gtest.h>

#include "engine/position_value.h"
#include "engine_fixture.h"

namespace engine_test {
namespace {

constexpr std::string_view Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/";

class Evaluation : public EngineTest {
 protected:
  // Evaluate is given no side; it works from the class-wide Myside and OppSide, so these must be
  // set before the call. The history holds the placement once, too few times to count as a
  // repetition.
  std::int32_t Score(std::string_view placement, ChessSide myside) {
    SetSides(myside);
    const BoardState b = Board(placement);
    return clsChessEngine::Evaluate(b, HistoryOf(b));
  }
};

TEST_F(Evaluation, StartIsLevelAndEachSidesGainIsTheOthersLoss) {
  EXPECT_EQ(Score(Start, White), 0);
  EXPECT_EQ(Score(Start, Black), 0);
  // e2-e4 takes the pawn from a -25 square to a +25 square.
  const std::string_view afterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR/";
  EXPECT_EQ(Score(afterE4, White), 50);
  EXPECT_EQ(Score(afterE4, Black), -50);
}

TEST_F(Evaluation, DeadDrawsScoreNothing) {
  // Bare kings, a lone knight, a lone bishop, and bishops on c8 and e2, squares of one colour (3 +
  // 8 and 5 + 2 are both odd). The 0 must override the material.
  for (std::string_view placement : {"4k3/8/8/8/8/8/8/4K3/", "4k3/8/8/8/8/8/8/1N2K3/", "4k3/8/8/8/8/8/8/2B1K3/",
                                     "2b1k3/8/8/8/8/8/4B3/4K3/"})
    EXPECT_EQ(Score(placement, White), 0) << placement;
  // Bishops on squares of both colours are not a dead draw: c1 (-10)
  // against d7 (0).
  EXPECT_EQ(Score("4k3/3b4/8/8/8/8/8/2B1K3/", White), -10);
}

TEST_F(Evaluation, TwoKnightsEndingCountsTheKnightTermOnce) {
  const BoardState b = Board("4k3/8/8/8/8/8/8/1N2K1N1/");
  EXPECT_TRUE(clsChessEngine::IsEndGame(b, White));
  // Each knight is worth 320 less 40 for its square, b1 or g1, and the further 10 comes off once
  // for the pair: 560 - 10 = 550. The kings cancel.
  EXPECT_EQ(Score("4k3/8/8/8/8/8/8/1N2K1N1/", White), 2 * (320 - 40) - 10);
}

// With a pawn at 100, the first board gives 330 + 320 + 500 + 200 = 1350 a side and the second 2 *
// 330 + 500 + 200 = 1360. The limit lies between them, and 1350 itself is still an end game.
TEST_F(Evaluation, EndGameBoundaryIsInclusive) {
  // Bishop, knight, rook and two pawns: 1350 each.
  EXPECT_TRUE(clsChessEngine::IsEndGame(Board("r1b1k1n1/pp6/8/8/8/8/PP6/R1B1K1N1/"), White));
  // Two bishops, a rook and two pawns: 1360.
  EXPECT_FALSE(clsChessEngine::IsEndGame(Board("r1b1kb2/pp6/8/8/8/8/PP6/R1B1KB2/"), White));
  EXPECT_FALSE(clsChessEngine::IsEndGame(Board("r1b1kb2/pp6/8/8/8/8/PP6/R1B1K1N1/"), Black));
}

// Points are {file, rank} and the values leave out material. The pawns on a7 and h5 lose 15 for
// their edge files. Rooks on b1 and b8 read different columns, 0 for White against 5 for Black, so
// the two do not cancel.
TEST_F(Evaluation, TableMappings) {
  struct Case {
    std::int32_t got, want;
    const char* what;
  } cases[] = {
      {GetPositionValue<clsPawn>({1, 7}, White), 50 - 15, "white pawn a7"},
      {GetPositionValue<clsPawn>({8, 5}, Black), 0 - 15, "black pawn h5"},
      {GetPositionValue<clsPawn>({5, 2}, White), -25, "white pawn e2"},
      {GetPositionValue<clsBishop>({8, 3}, White), -40, "white bishop h3"},
      {GetPositionValue<clsBishop>({3, 1}, Black), -40, "black bishop c1"},
      {GetPositionValue<clsBishop>({3, 1}, White), -10, "white bishop c1"},
      {GetPositionValue<clsBishop>({3, 8}, Black), -10, "black bishop c8"},
      {GetPositionValue<clsRook>({2, 1}, White), 0, "white rook b1 reads row 8 column 7"},
      {GetPositionValue<clsRook>({2, 8}, Black), 5, "black rook b8 reads row 8 column 2"},
      {GetPositionValue<clsQueen>({1, 4}, White), -5, "white queen a4 reads row 5 column 8"},
      {GetPositionValue<clsKnight>({2, 1}, White), -40, "white knight b1"},
      {GetPositionValue<clsKing>({7, 1}, White, false), 30, "white king g1"},
      {GetPositionValue<clsKing>({7, 1}, White, true), -30, "white king g1 in the end game"},
      {GetPositionValue<clsKing>({5, 4}, Black, true), 40, "black king e4 in the end game"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(Evaluation, BishopPairCountsForEachSide) {
  // Own pair +10; the same position seen from the other side -10.
  const std::string_view pair = "4k3/pppppppp/8/8/8/8/PPPPPPPP/2B1KB2/";
  const std::string_view single = "4k3/pppppppp/8/8/8/8/PPPPPPPP/2B1K3/";
  const std::int32_t withPair = Score(pair, White);
  // The boards differ by the f1 bishop alone, so the scores must differ by its 330, its table
  // value and the 10 for owning both bishops.
  const std::int32_t fBishop = 330 + GetPositionValue<clsBishop>({6, 1}, White);
  EXPECT_EQ(withPair - Score(single, White), fBishop + 10);
  EXPECT_EQ(Score(pair, Black), -withPair);
}

TEST_F(Evaluation, RepeatedHistoryScoresEveryPositionZero) {
  SetSides(White);
  const BoardState b = Board("4k3/8/8/8/8/8/8/Q3K3/");
  const std::string other = "4k3/8/8/8/8/8/8/4K2Q/";
  const std::string repeated = clsFEN::GetPiecePlacementString(b);
  // Two occurrences still leave the queen's score standing; the third brings it to 0.
  EXPECT_NE(clsChessEngine::Evaluate(b, {repeated, other, repeated}), 0);
  EXPECT_EQ(clsChessEngine::Evaluate(b, {repeated, other, repeated, other, repeated}), 0);
}

TEST_F(Evaluation, MobilityCountsPromotionsFourTimes) {
  const BoardState b = Board("4k3/8/8/8/8/8/3p4/K7/");
  // The pawn's four promotion copies and the king's three squares.
  EXPECT_EQ(clsChessEngine::Mobility(Black, b), 4 + 5);
  // Mobility without a side counts Myside's moves less OppSide's, so the sides are set first. The
  // king on a1 has three moves against Black's nine: 3 - 9 = -6.
  SetSides(White);
  EXPECT_EQ(clsChessEngine::Mobility(b), clsChessEngine::Mobility(White, b) - clsChessEngine::Mobility(Black, b));
  EXPECT_EQ(clsChessEngine::Mobility(Board(Start)), 0);
}

}  // namespace
}  // namespace engine_test
