// The computer's move by difficulty: Easy's random move, the depth rule of
// Normal and Hard, the targets handed back and the busy flag.

#include <gtest/gtest.h>

#include <atomic>

#include "engine/move_choice.h"
#include "engine/search.h"

#include "engine_fixture.h"

namespace engine_test {
namespace {

struct Chosen {
  std::optional<clsMove> move;
  PointList targets;
};

Chosen Generate(const BoardState& b, ChessSide side, GameDifficulty level) {
  Chosen c{clsMove(), {}};
  c.targets = clsChessEngine::GenerateMove(b, HistoryOf(b), side, c.move, level);
  return c;
}

using MoveChoiceTest = EngineTest;

TEST_F(MoveChoiceTest, EasyPlaysItsOnlyMoveAQueenOnlyForAPromotion) {
  // White's king on h1 is boxed in by the rooks; b4-b5 is the one legal
  // move, no promotion.
  const BoardState b = Board("k5r1/8/8/8/1P6/8/r7/7K/");
  const Chosen c = Generate(b, White, GameDifficulty::Easy);
  ASSERT_TRUE(c.move);
  EXPECT_EQ(c.move->ToString(), "B4B5");
  EXPECT_EQ(c.targets, PointList{BoardPoint(2, 5)});
  // Black's king on h8 has no square the queen on f7 leaves it; the pawn on
  // e2 can only promote.
  const Chosen promotion = Generate(Board("7k/5Q2/8/8/8/8/4p3/K7/"), Black, GameDifficulty::Easy);
  ASSERT_TRUE(promotion.move);
  EXPECT_EQ(promotion.move->ToString(), "E2E1=Q");
}

TEST_F(MoveChoiceTest, NoLegalMove) {
  const BoardState stalemated = Board("7k/5Q2/6K1/8/8/8/8/8/");
  const Chosen easy = Generate(stalemated, Black, GameDifficulty::Easy);
  EXPECT_FALSE(easy.move);
  EXPECT_TRUE(easy.targets.empty());
  for (GameDifficulty level : {GameDifficulty::Normal, GameDifficulty::Hard}) {
    const Chosen c = Generate(stalemated, Black, level);
    ASSERT_TRUE(c.move);
    EXPECT_EQ(*c.move, clsMove());
    EXPECT_TRUE(c.targets.empty());
  }
}

TEST_F(MoveChoiceTest, EasyDrawsUniformlyOverTheMoveList) {
  // Each promotion copy is an entry of its own: the draw is over the king's
  // three squares (listed first, rank 1 comes first) and four copies; a
  // promotion drawn is to a queen, a king's move names no piece.
  const BoardState b = Board("k7/4P3/8/8/8/8/8/7K/");
  std::vector<std::int32_t> counts;
  std::int32_t pick = 0;
  clsChessEngine::SetRandomSource([&](std::int32_t count) {
    counts.push_back(count);
    return pick;
  });
  Chosen c = Generate(b, White, GameDifficulty::Easy);
  ASSERT_TRUE(c.move);
  EXPECT_EQ(c.move->ToString(), "H1G1");
  EXPECT_EQ(c.targets.size(), 3u);
  pick = 6;
  c = Generate(b, White, GameDifficulty::Easy);
  ASSERT_TRUE(c.move);
  EXPECT_EQ(c.move->ToString(), "E7E8=Q");
  EXPECT_EQ(c.targets.size(), 4u);
  EXPECT_EQ(counts, (std::vector<std::int32_t>{7, 7}));
}

TEST_F(MoveChoiceTest, NormalDeepensToSixPliesAtTwentyNineMovesOrFewer) {
  struct Case {
    std::string_view placement;
    GameDifficulty level;
    std::int32_t moves, depth;
  } cases[] = {
      {"4k3/8/8/8/8/8/8/R3K2R/", GameDifficulty::Normal, 29, 6},
      {"4k3/8/8/8/8/8/4P3/R3K2R/", GameDifficulty::Normal, 30, 4},
      {"4k3/8/8/8/8/8/4P3/R3K2R/", GameDifficulty::Hard, 30, 6},
  };
  for (const Case& c : cases) {
    const BoardState b = Board(c.placement);
    EXPECT_EQ(clsChessEngine::Mobility(White, b) + clsChessEngine::Mobility(Black, b), c.moves) << c.placement;
    const Chosen chosen = Generate(b, White, c.level);
    EXPECT_EQ(clsChessEngine::MaxDepth, c.depth) << c.placement;
    EXPECT_EQ(clsChessEngine::Myside, White);
    EXPECT_EQ(clsChessEngine::OppSide, Black);
    ASSERT_TRUE(chosen.move);
    EXPECT_EQ(*chosen.move, clsChessEngine::MyBestMove);
  }
}

TEST_F(MoveChoiceTest, TargetsAreThoseOfTheMovingPiece) {
  const BoardState b = Board("r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR/");
  const Chosen c = Generate(b, White, GameDifficulty::Normal);
  ASSERT_TRUE(c.move);
  EXPECT_EQ(c.move->ToString(), "H5F7");
  EXPECT_EQ(c.targets, clsChessEngine::FindAllLegalMove(b, c.move->CurPos, ChessPieceType::Queen));
}

TEST_F(MoveChoiceTest, BusyOnlyWhileChoosing) {
  const BoardState b = Board("k7/4P3/8/8/8/8/8/7K/");
  bool busyDuring = false;
  clsChessEngine::SetRandomSource([&](std::int32_t) {
    busyDuring = clsChessEngine::isProcessing;
    return 0;
  });
  EXPECT_FALSE(clsChessEngine::isProcessing);
  Generate(b, White, GameDifficulty::Easy);
  EXPECT_TRUE(busyDuring);
  EXPECT_FALSE(clsChessEngine::isProcessing);
  Generate(b, White, GameDifficulty::Hard);
  EXPECT_FALSE(clsChessEngine::isProcessing);
}

TEST_F(MoveChoiceTest, EasyLeavesTheSearchSettingsAlone) {
  clsChessEngine::MaxDepth = 4;
  SetSides(Black);
  Generate(Board("k7/4P3/8/8/8/8/8/7K/"), White, GameDifficulty::Easy);
  EXPECT_EQ(clsChessEngine::MaxDepth, 4);
  EXPECT_EQ(clsChessEngine::Myside, Black);
  EXPECT_TRUE(clsChessEngine::MyBestMove.IsBlank());
}

TEST_F(MoveChoiceTest, SeededSourceRepeatsAndStaysInRange) {
  RandomSource a = SeededRandom(99), b = SeededRandom(99);
  for (std::int32_t count : {1, 2, 3, 7, 218, 1000}) {
    for (int i = 0; i < 50; ++i) {
      const std::int32_t x = a(count);
      EXPECT_EQ(x, b(count));
      EXPECT_GE(x, 0);
      EXPECT_LT(x, count);
    }
  }
}

// Normal and Hard take a king left to them, on one thread or several; Easy
// draws among its moves as ever (the first here: the queen up to e2).
TEST_F(MoveChoiceTest, TheSearchingLevelsTakeAnExposedKing) {
  const BoardState b = Board("4k3/8/8/8/8/8/p7/4QK2/");
  for (GameDifficulty level : {GameDifficulty::Normal, GameDifficulty::Hard})
    for (int threads : {1, 3}) {
      const MoveChoice c = ChooseMove(b, HistoryOf(b), White, level, BoardPoint(), nullptr, threads);
      ASSERT_TRUE(c.Move);
      EXPECT_EQ(c.Move->ToString(), "E1E8") << threads;
      EXPECT_EQ(c.Move->Score, 10007);
      EXPECT_EQ(c.Depth, 6);
    }
  clsChessEngine::SetRandomSource([](std::int32_t) { return 0; });
  const Chosen easy = Generate(b, White, GameDifficulty::Easy);
  ASSERT_TRUE(easy.move);
  EXPECT_EQ(easy.move->ToString(), "E1E2");
}

// A source that answers outside the range is held to it.
TEST_F(MoveChoiceTest, OutOfRangeDrawIsHeldToTheList) {
  clsChessEngine::SetRandomSource([](std::int32_t) { return 1000; });
  const Chosen c = Generate(Board("k7/4P3/8/8/8/8/8/7K/"), White, GameDifficulty::Easy);
  ASSERT_TRUE(c.move);
  EXPECT_EQ(c.move->ToString(), "E7E8=Q");
}

}  // namespace
}  // namespace engine_test

namespace engine_test {
namespace {

// A raised cancel flag ends a search on several threads as on one.
TEST(MoveChoiceThreads, CancelStopsEveryThread) {
  const BoardState b = Board("r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1/");
  std::atomic<bool> cancel = true;
  EXPECT_THROW(ChooseMove(b, HistoryOf(b), White, GameDifficulty::Hard, BoardPoint(), &cancel, 4), SearchCancelled);
}

}  // namespace
}  // namespace engine_test
