// The alpha-beta search: leaves, mate and stalemate scores, the order of
// equal moves, the promotion counters and what the root records.

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "tests/reference/reference_engine.h"

namespace engine_test {
namespace {

class Search : public EngineTest {
 protected:
  std::int32_t Run(const BoardState& b, int depth, ChessSide side) {
    clsChessEngine::MaxDepth = depth;
    return clsChessEngine::AlphaBeta(b, HistoryOf(b), depth, side, -50000, 50000);
  }
};

TEST_F(Search, DepthZeroIsTheStaticScoreEvenWhenMated) {
  SetSides(Black);
  const BoardState mated = Board("7k/6Q1/6K1/8/8/8/8/8/");
  EXPECT_EQ(Run(mated, 0, Black), clsChessEngine::Evaluate(mated, HistoryOf(mated)));
  EXPECT_TRUE(clsChessEngine::MyBestMove.IsBlank());
}

TEST_F(Search, MateScoresByRemainingDepthAndStalemateScoresZero) {
  const BoardState mated = Board("7k/6Q1/6K1/8/8/8/8/8/");
  const BoardState stalemated = Board("7k/5Q2/6K1/8/8/8/8/8/");
  for (ChessSide myside : {Black, White}) {
    SetSides(myside);
    EXPECT_EQ(Run(mated, 3, Black), -10003);
    EXPECT_EQ(Run(stalemated, 3, Black), 0);
    EXPECT_TRUE(clsChessEngine::MyBestMove.IsBlank());
  }
  // The side giving mate sees the nearer mate as the larger value (Ra8
  // mates: the rook on a1 leaves the king nothing to take).
  SetSides(White);
  EXPECT_EQ(Run(Board("7k/8/6K1/8/8/8/8/R7/"), 2, White), 10001);
}

TEST_F(Search, EqualValuesKeepTheFirstMoveTried) {
  // Kings only: every move scores 0. At one ply the moves are tried from
  // the last generated, so the king's last target, d2, is kept.
  SetSides(White);
  const BoardState kings = Board("4k3/8/8/8/8/8/8/4K3/");
  EXPECT_EQ(Run(kings, 1, White), 0);
  EXPECT_EQ(clsChessEngine::MyBestMove.ToString(), "E1D2");
  // At two plies the all-equal list is put in QuickSort's order first.
  std::vector<clsMove> moves = clsChessEngine::Successors(kings, White);
  clsChessEngine::Sort(moves, White);
  EXPECT_EQ(Run(kings, 2, White), 0);
  EXPECT_EQ(clsChessEngine::MyBestMove, moves.back());
}

TEST_F(Search, SortOfEqualScoresFollowsQuickSortsSwaps) {
  SetSides(White);
  std::vector<clsMove> moves;
  for (int i = 1; i <= 5; ++i) moves.emplace_back(BoardPoint(i, 1), BoardPoint(i, 2));
  const std::vector<clsMove> original = moves;
  clsChessEngine::Sort(moves, White);
  const std::vector<clsMove> ascending{original[3], original[4], original[1], original[2], original[0]};
  EXPECT_EQ(moves, ascending);
  moves = original;
  clsChessEngine::Sort(moves, Black);
  const std::vector<clsMove> reversed{original[0], original[2], original[1], original[4], original[3]};
  EXPECT_EQ(moves, reversed);

  reference::EngineState state{5, White, Black, {}};
  moves = original;
  reference::Sort(state, moves, White);
  EXPECT_EQ(moves, ascending);

  std::vector<clsMove> one{original[2]};
  clsChessEngine::Sort(one, White);
  EXPECT_EQ(one.front(), original[2]);
}

TEST_F(Search, SortOrdersByScoreAscendingOrDescending) {
  SetSides(White);
  std::vector<clsMove> moves;
  for (int score : {30, -5, 12, 7}) {
    moves.emplace_back(BoardPoint(1, 1), BoardPoint(1, 2));
    moves.back().Score = score;
  }
  clsChessEngine::Sort(moves, White);
  EXPECT_EQ(moves.front().Score, -5);
  EXPECT_EQ(moves.back().Score, 30);
  clsChessEngine::Sort(moves, Black);
  EXPECT_EQ(moves.front().Score, 30);
  EXPECT_EQ(moves.back().Score, -5);
}

TEST_F(Search, PromotionCopiesAreTriedAsQueenRookKnightBishop) {
  // b8=Q and b8=B stalemate the king on h1 (both cover h2), b8=N leaves a
  // dead draw; only the second copy tried, the rook, wins.
  SetSides(White);
  const BoardState b = Board("8/1P6/8/8/8/8/5K2/7k/");
  const std::vector<clsMove> moves = clsChessEngine::Successors(b, White);
  int copies = 0;
  for (const clsMove& m : moves) copies += m.ToString() == "B7B8";
  EXPECT_EQ(copies, 4);
  const std::int32_t value = Run(b, 2, White);
  EXPECT_EQ(clsChessEngine::MyBestMove.ToString(), "B7B8=R");
  EXPECT_EQ(clsChessEngine::MyBestMove.Score, value);

  // With nothing to spoil it, the first copy tried is the queen.
  const BoardState free = Board("8/1P6/8/8/8/8/8/K6k/");
  Run(free, 2, White);
  EXPECT_EQ(clsChessEngine::MyBestMove.ToString(), "B7B8=Q");
}

TEST_F(Search, RootRecordsItsMoveAndLeavesTheBoardAlone) {
  SetSides(White);
  const BoardState b = Board("r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR/");
  const BoardState before = b;
  const std::int32_t value = Run(b, 2, White);
  EXPECT_EQ(b, before);
  EXPECT_EQ(clsChessEngine::MyBestMove.ToString(), "H5F7");
  EXPECT_EQ(clsChessEngine::MyBestMove.Score, value);
  EXPECT_EQ(value, 10001);
}

// A side that can take the other's king takes it: 10001 + the plies left,
// above every mate, even with its own king attacked; the first capture in
// list order (rank by rank from a1), a pawn taking on the last rank as a
// queen. Worked by hand, and the reference must agree.
TEST_F(Search, TakingAKingWinsAtOnce) {
  struct Case {
    std::string_view placement;
    ChessSide side;
    std::string_view move;
  } cases[] = {
      {"4k3/8/8/8/8/8/p7/4QK2/", White, "E1E8"},
      {"k3r3/8/8/8/8/8/6B1/4K3/", White, "G2A8"},  // the white king is attacked too
      {"R3k3/8/8/8/8/8/8/4R1K1/", White, "E1E8"},  // the rook on rank 1 comes first
      {"3k4/4P3/8/8/8/8/8/4K3/", White, "E7D8=Q"},
      {"4k3/8/8/8/8/8/3p4/4K3/", Black, "D2E1=Q"},
      {"4k3/8/8/8/8/8/2n5/4K3/", Black, "C2E1"},
  };
  for (const Case& c : cases) {
    const BoardState b = Board(c.placement);
    for (int depth = 1; depth <= 4; ++depth) {
      SetSides(c.side);
      EXPECT_EQ(Run(b, depth, c.side), 10001 + depth) << c.placement << " depth " << depth;
      EXPECT_EQ(clsChessEngine::MyBestMove.ToString(), c.move) << c.placement << " depth " << depth;
      EXPECT_EQ(clsChessEngine::MyBestMove.Score, 10001 + depth);

      reference::EngineState state{depth, c.side, Opponent(c.side), {}};
      EXPECT_EQ(reference::AlphaBeta(state, b, HistoryOf(b), depth, c.side, -50000, 50000), 10001 + depth)
          << c.placement;
      EXPECT_EQ(state.MyBestMove.ToString(), c.move) << c.placement;
    }
  }
}

// Below the root a king can be taken only where a side has two: the kings
// are found from a1, so black's moves keep the king on a1 safe and leave
// the one on h8 to the knight, whatever black plays.
TEST_F(Search, AKingLeftToBeTakenBelowTheRootLoses) {
  const BoardState b = Board("6nk/5Npp/8/8/8/8/8/k3K3/");
  for (int depth = 2; depth <= 3; ++depth) {
    SetSides(Black);
    EXPECT_EQ(Run(b, depth, Black), -(10000 + depth)) << depth;
    reference::EngineState state{depth, Black, White, {}};
    EXPECT_EQ(reference::AlphaBeta(state, b, HistoryOf(b), depth, Black, -50000, 50000), -(10000 + depth));
  }
}

TEST_F(Search, BoardWithoutItsFrameIsRefused) {
  SetSides(White);
  BoardState b;
  b.at(5, 1) = 62;
  b.at(5, 8) = 61;
  EXPECT_THROW(Run(b, 2, White), std::out_of_range);
}

}  // namespace
}  // namespace engine_test
