#include "tools/content/puzzle_measures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "rules/fen.h"
#include "rules/legality.h"
#include "tests/content/board_text.h"

namespace {

using namespace Chess_Usercontrol;
using namespace chess_content;
using content_test::Board;

TEST(MeasurePuzzle, CountsMaterialKeysAndTheRepliesAfterTheStoredDefence) {
  // Side 1: rook, bishop and two pawns against two pawns; mate in three both ways.
  const PuzzleMeasures m = MeasurePuzzle(Board("8/8/6pp/1b6/5k2/5P2/r6P/7K"));
  ASSERT_EQ(m.verdict.problem, "");
  EXPECT_EQ(m.verdict.moves, 3);
  for (const OrientationMeasures* way : {&m.playerFirst, &m.computerFirst}) {
    EXPECT_EQ(way->moves, 3);
    EXPECT_EQ(way->materialLead, 8);
    EXPECT_FALSE(way->side2HasQueenOrRook);
    EXPECT_GE(way->difficulty, 30.0);
    EXPECT_LT(way->difficulty, 40.0);
  }
  EXPECT_EQ(m.playerFirst.Keys(), 2);
  EXPECT_EQ(m.defence.Text(), "h1g1");
  EXPECT_EQ(m.computerFirst.Keys(), 1);
  EXPECT_GT(m.work, 0u);
}

// A plain reference for the winning lines: a full-width search over the
// rules' legal moves, with no table and no move ordering. Side 1 attacks.
namespace reference {

bool Mated(const BoardState& board) { return LegalMoves(board, White).empty() && legality::InCheck(board, White); }

bool Lost(const BoardState& board, int moves);

// Side 1 mates within `moves` by playing `m`.
bool MatesBy(const BoardState& board, const MateMove& m, int moves) {
  const BoardState after = Apply(board, m);
  if (LegalMoves(after, White).empty()) return Mated(after);
  return moves > 1 && Lost(after, moves - 1);
}

// Side 2 to move, with a move: every defence is mated within `moves`.
bool Lost(const BoardState& board, int moves) {
  for (const MateMove& d : LegalMoves(board, White)) {
    const BoardState after = Apply(board, d);
    const std::vector<MateMove> attacks = LegalMoves(after, Black);
    if (std::none_of(attacks.begin(), attacks.end(), [&](const MateMove& m) { return MatesBy(after, m, moves); }))
      return false;
  }
  return true;
}

// Side 1 to move: the fewest moves to mate, 0 beyond `most`.
int Fewest(const BoardState& board, int most) {
  const std::vector<MateMove> moves = LegalMoves(board, Black);
  for (int n = 1; n <= most; ++n)
    if (std::any_of(moves.begin(), moves.end(), [&](const MateMove& m) { return MatesBy(board, m, n); })) return n;
  return 0;
}

// Side 2 to move: the first of its defences that puts the mate off longest.
MateMove Stubborn(const BoardState& board, int most, int& lasts) {
  MateMove chosen;
  lasts = -1;
  for (const MateMove& d : LegalMoves(board, White))
    if (const int n = Fewest(Apply(board, d), most); n > lasts) {
      lasts = n;
      chosen = d;
    }
  return chosen;
}

// The right moves at each of side 1's turns along the line: its first right
// move each time, side 2's stubborn defence between them.
std::vector<int> RightMoves(BoardState board, int moves) {
  std::vector<int> counts;
  for (int left = moves;;) {
    std::vector<MateMove> right;
    for (const MateMove& m : LegalMoves(board, Black))
      if (MatesBy(board, m, left)) right.push_back(m);
    counts.push_back(static_cast<int>(right.size()));
    if (left == 1 || right.empty()) return counts;
    const BoardState after = Apply(board, right.front());
    board = Apply(after, Stubborn(after, left - 1, left));
  }
}

int MaterialLead(const BoardState& board) {
  constexpr int values[] = {0, 1, 3, 3, 5, 9, 0};
  int lead = 0;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y)
      if (const std::int32_t v = board.at(x, y); v > 0) lead += (SideOf(v) == Black ? 1 : -1) * values[TypeOf(v)];
  return lead;
}

}  // namespace reference

TEST(MeasurePuzzle, FollowsTheWinningLineEachWayRoundAsAPlainSearchDoes) {
  // Small boards, so that the plain search stays quick: mates in one with
  // one and with several mating moves (promotions count once per piece),
  // a defence that takes a piece, and lines of two and three moves.
  for (const char* placement : {"8/8/8/p7/8/p2k4/1r6/3K4", "8/8/4r3/8/8/2k5/7p/2K5", "8/7p/7p/2r5/8/1B3pk1/8/6K1",
                                "1K4k1/6r1/7p/2p5/8/8/p7/8", "6K1/8/8/5r2/7k/8/6p1/8", "6K1/7r/8/5r2/7k/8/6p1/8"}) {
    const BoardState board = Board(placement);
    const PuzzleMeasures m = MeasurePuzzle(board);
    ASSERT_EQ(m.verdict.problem, "") << placement;
    const int playerFirst = reference::Fewest(board, 5);
    EXPECT_EQ(m.playerFirst.moves, playerFirst) << placement;
    EXPECT_EQ(m.playerFirst.materialLead, reference::MaterialLead(board)) << placement;
    EXPECT_EQ(m.playerFirst.rightMoves, reference::RightMoves(board, playerFirst)) << placement;
    int computerFirst = 0;
    const MateMove defence = reference::Stubborn(board, 5, computerFirst);
    const BoardState defended = Apply(board, defence);
    EXPECT_EQ(m.defence, defence) << placement;
    EXPECT_EQ(m.computerFirst.moves, computerFirst) << placement;
    EXPECT_EQ(m.computerFirst.materialLead, reference::MaterialLead(defended)) << placement;
    EXPECT_EQ(m.computerFirst.rightMoves, reference::RightMoves(defended, computerFirst)) << placement;
  }
}

TEST(MeasurePuzzle, DifficultyRisesWithTheMovesNeeded) {
  const double one = MeasurePuzzle(Board("8/5ppp/2k5/1p6/1K3P2/7r/r7/8")).difficulty;
  const double three = MeasurePuzzle(Board("8/8/6pp/1b6/5k2/5P2/r6P/7K")).difficulty;
  const double four = MeasurePuzzle(Board("8/8/4kb2/3q4/6p1/8/4K3/8")).difficulty;
  EXPECT_LT(one, three);
  EXPECT_LT(three, four);
}

TEST(MeasurePuzzle, NamesThePromotionAndTheQuietKeyOfTheLine) {
  const PuzzleMeasures m = MeasurePuzzle(Board("6K1/8/5q2/8/4k3/8/5p2/8"));
  EXPECT_TRUE(m.playerFirst.quietKey);
  EXPECT_NE(m.playerFirst.themes.find("quiet"), std::string::npos) << m.playerFirst.themes;
  EXPECT_NE(m.playerFirst.themes.find("promotion"), std::string::npos) << m.playerFirst.themes;
}

TEST(MeasurePuzzle, NamesAQueenLeftToALesserPieceAndAMateOnTheBackRank) {
  struct Case {
    const char* board;
    const char* theme;
  } cases[] = {
      // On the way side 1's queen is left where side 2 may take it, not with its queen.
      {"1rk5/6p1/b1p4p/p7/3P2PQ/bPN2q1P/P1Pp4/RK6", "queen-sacrifice"},
      // Side 2's king mated on its first rank, its own pawns in front of it.
      {"4k3/ppr1pr1p/5p1b/3Q4/7B/P7/RPp2P1P/K7", "back-rank"},
  };
  for (const Case& c : cases) {
    const PuzzleMeasures m = MeasurePuzzle(Board(c.board));
    ASSERT_EQ(m.verdict.problem, "") << c.board;
    EXPECT_NE(m.playerFirst.themes.find(c.theme), std::string::npos) << c.board << ": " << m.playerFirst.themes;
  }
}

TEST(MeasurePuzzle, LeavesARefusedBoardUnmeasured) {
  const PuzzleMeasures m = MeasurePuzzle(Board("8/8/8/8/8/8/8/k6K"));
  EXPECT_EQ(m.verdict.problem, "side 1 to move has no forced mate within 5");
  EXPECT_TRUE(m.playerFirst.rightMoves.empty());
  EXPECT_EQ(m.playerFirst.themes, "");
}

TEST(SwapSides, GivesTheSameMateToTheOtherSide) {
  const BoardState board = Board("8/8/6pp/1b6/5k2/5P2/r6P/7K");
  const BoardState swapped = SwapSides(board);
  EXPECT_EQ(clsFEN::GetPiecePlacementString(swapped), "7k/R6p/5p2/5K2/1B6/6PP/8/8/");
  MateSearch search(16);
  EXPECT_EQ(search.MateWithAttackerToMove(swapped, White, 5), 3);
  EXPECT_EQ(search.MateWithDefenderToMove(swapped, White, 5), 3);
  EXPECT_EQ(SwapSides(swapped).cells, board.cells);
}

TEST(Overlap, CountsTheSamePiecesOnTheSameSquaresMirrorImagesIncluded) {
  const BoardState a = Board("8/5ppp/2k5/1p6/1K3P2/7r/r7/8");
  EXPECT_DOUBLE_EQ(Overlap(a, a), 1.0);
  EXPECT_DOUBLE_EQ(Overlap(a, Board("8/ppp5/5k2/6p1/2P3K1/r7/7r/8")), 1.0);
  // Five of the six pieces of the emptier board stand as they do on `a`.
  EXPECT_DOUBLE_EQ(Overlap(a, Board("8/5ppp/8/8/1K6/8/r7/k7")), 5.0 / 6.0);
  EXPECT_DOUBLE_EQ(Overlap(a, SwapSides(a)), 0.0);
}

TEST(Ranks, CountFromZeroAndTiesShareTheMeanOfTheirPlaces) {
  EXPECT_EQ(Ranks({30, 10, 20}), (std::vector<double>{2, 0, 1}));
  // The two 1s take places 0 and 1, the two 5s places 2 and 3.
  EXPECT_EQ(Ranks({5, 1, 5, 1, 7}), (std::vector<double>{2.5, 0.5, 2.5, 0.5, 4}));
  EXPECT_EQ(Ranks({}), std::vector<double>{});
}

TEST(RankCorrelationWithOrder, OneForARiseMinusOneForAFall) {
  EXPECT_DOUBLE_EQ(RankCorrelationWithOrder({1, 2, 3, 4}), 1.0);
  EXPECT_DOUBLE_EQ(RankCorrelationWithOrder({4, 3, 2, 1}), -1.0);
  EXPECT_NEAR(RankCorrelationWithOrder({1, 3, 2, 4}), 0.8, 1e-12);
  // Ties share their rank, so a flat stretch counts as neither rise nor fall.
  EXPECT_NEAR(RankCorrelationWithOrder({1, 1, 2, 2}), 0.894427190999916, 1e-12);
}

}  // namespace
