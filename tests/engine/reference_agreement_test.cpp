// The engine against the step-by-step version of the same rules: on every
// position of the measuring suite and on a few odd ones, the same legal
// moves, the same evaluation, the same search value and the same move.

#include <gtest/gtest.h>

#include <random>

#include "engine/move_choice.h"
#include "engine_fixture.h"
#include "tests/reference/reference_engine.h"
#include "tools/search-suite/search_suite.h"

namespace engine_test {
namespace {

struct Case {
  std::string name;
  BoardState board;
  ChessSide toMove;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const search_suite::Position& p : search_suite::Positions()) {
    const std::string fen(p.fen);
    const std::size_t space = fen.find(' ');
    cases.push_back({std::string(p.name), Board(fen.substr(0, space)), fen[space + 1] == 'w' ? White : Black});
  }
  // A side without its king, and a side with two kings.
  cases.push_back({"no-white-king", Board("4k3/8/8/3q4/8/8/3PP3/3R4/"), White});
  cases.push_back({"two-black-kings", Board("k6k/8/8/8/3Q4/8/8/4K3/"), Black});
  cases.push_back({"pinned-pieces", Board("4k3/4r3/8/b7/8/2N5/3B4/4K3/"), White});
  // Replies that check the king in every way: a discovered line, a pawn, a
  // knight, a promotion.
  cases.push_back({"checking-replies", Board("4r1k1/8/8/4n3/2n5/3p4/1p6/R3K3/"), White});
  // A king left where it can be taken: by a queen, by a pawn that promotes
  // as it takes, with the taker's own king attacked too, and below the root
  // where a side has two kings.
  cases.push_back({"king-to-take", Board("4k3/8/8/8/8/8/p7/4QK2/"), White});
  cases.push_back({"king-to-take-by-pawn", Board("3k4/4P3/8/8/8/8/3p4/4K3/"), White});
  cases.push_back({"both-kings-attacked", Board("k3r3/8/8/8/8/8/6B1/4K3/"), White});
  cases.push_back({"second-king-to-take", Board("6nk/5Npp/8/8/8/8/8/k3K3/"), Black});
  return cases;
}

class ReferenceAgreement : public EngineTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ReferenceAgreement, SameMovesAndEvaluation) {
  const Case& c = GetParam();
  for (ChessSide side : {White, Black}) {
    const std::vector<clsMove> fast = clsChessEngine::Successors(c.board, side);
    const std::vector<clsMove> slow = reference::Successors(c.board, side);
    ASSERT_EQ(fast.size(), slow.size()) << c.name;
    for (std::size_t i = 0; i < fast.size(); ++i) EXPECT_EQ(fast[i], slow[i]) << c.name << " move " << i;
    EXPECT_EQ(clsChessEngine::Mobility(side, c.board), reference::Mobility(side, c.board)) << c.name;

    SetSides(side);
    reference::EngineState state{5, side, Opponent(side), {}};
    EXPECT_EQ(clsChessEngine::Evaluate(c.board, HistoryOf(c.board)), reference::Evaluate(state, c.board, {}))
        << c.name;
  }
}

// Depths 1 to 3 from both sides: the values of every node shape (one ply
// left, ordering, odd depth) and the recorded root move must agree.
TEST_P(ReferenceAgreement, SameSearch) {
  const Case& c = GetParam();
  const std::vector<std::string> history = HistoryOf(c.board);
  for (ChessSide side : {c.toMove, Opponent(c.toMove)}) {
    for (int depth = 1; depth <= 3; ++depth) {
      SetSides(side);
      clsChessEngine::MaxDepth = depth;
      clsChessEngine::MyBestMove = clsMove();
      reference::EngineState state{depth, side, Opponent(side), {}};
      const int slow = reference::AlphaBeta(state, c.board, history, depth, side, -50000, 50000);
      const int fast = clsChessEngine::AlphaBeta(c.board, history, depth, side, -50000, 50000);
      EXPECT_EQ(fast, slow) << c.name << " depth " << depth;
      EXPECT_EQ(clsChessEngine::MyBestMove, state.MyBestMove) << c.name << " depth " << depth;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Suite, ReferenceAgreement, ::testing::ValuesIn(Cases()),
                         [](const auto& param) {
                           std::string n = param.param.name;
                           for (char& ch : n)
                             if (ch == '-') ch = '_';
                           return n;
                         });

// Each piece kind of either side on each square, beside the kings and a
// pawn (no dead draw), in the end game and, with two more queens, out of
// it: every square term of both copies of the tables is compared.
TEST_F(EngineTest, EveryPieceOnEverySquareEvaluatesAsTheReference) {
  // Squares for the other pieces: the first ones the piece leaves free.
  const BoardPoint others[] = {{1, 1}, {8, 8}, {2, 3}, {7, 6}, {3, 7}, {6, 2}};
  const std::int32_t extras[] = {62, 61, 12, 52, 52};
  for (int endGame = 0; endGame < 2; ++endGame)
    for (std::int32_t code = 11; code <= 62; ++code) {
      if (code % 10 < 1 || code % 10 > 2) continue;
      for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y) {
          BoardState b = Board("8/8/8/8/8/8/8/8/");
          b.at(x, y) = code;
          std::size_t placed = 0;
          for (const BoardPoint& p : others)
            if (placed < std::size(extras) - (endGame ? 2 : 0) && p != BoardPoint(x, y)) b.at(p) = extras[placed++];
          for (ChessSide side : {White, Black}) {
            SetSides(side);
            reference::EngineState state{5, side, Opponent(side), {}};
            ASSERT_EQ(clsChessEngine::Evaluate(b, {}), reference::Evaluate(state, b, {}))
                << "code " << code << " on " << x << "," << y << " end game " << endGame;
          }
        }
    }
}

// Hard on both measuring suites gives the reference's answer, as each
// position records it (the benchmark's side-by-side run checks the record
// against the reference itself).
class RecordedAnswers : public EngineTest, public ::testing::WithParamInterface<search_suite::Position> {};

std::string HardAnswer(const search_suite::Position& p, int threads) {
  const std::string fen(p.fen);
  const std::size_t space = fen.find(' ');
  const BoardState board = Board(fen.substr(0, space));
  const MoveChoice c = ChooseMove(board, HistoryOf(board), fen[space + 1] == 'w' ? White : Black,
                                  GameDifficulty::Hard, BoardPoint(), nullptr, threads);
  return !c.Move || c.Move->IsBlank()
             ? "none"
             : c.Move->ToString() + " " + std::to_string(c.Move->Score) + " " + std::to_string(c.Depth);
}

TEST_P(RecordedAnswers, HardMoveIsTheReferences) { EXPECT_EQ(HardAnswer(GetParam(), 1), GetParam().hard); }

// The root's moves shared among threads: still the reference's answer.
TEST_P(RecordedAnswers, HardMoveOnThreeThreadsIsTheReferences) {
  EXPECT_EQ(HardAnswer(GetParam(), 3), GetParam().hard);
}

}  // namespace
}  // namespace engine_test

namespace search_suite {
void PrintTo(const Position& p, std::ostream* os) { *os << p.fen; }
}  // namespace search_suite

namespace engine_test {
namespace {

std::string TestName(const ::testing::TestParamInfo<search_suite::Position>& info) {
  std::string n(info.param.name);
  for (char& ch : n)
    if (ch == '-') ch = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Suite, RecordedAnswers, ::testing::ValuesIn(search_suite::Positions().begin(),
                                                                     search_suite::Positions().end()),
                         TestName);
INSTANTIATE_TEST_SUITE_P(Wide, RecordedAnswers, ::testing::ValuesIn(search_suite::WidePositions().begin(),
                                                                    search_suite::WidePositions().end()),
                         TestName);

// Positions from random games (seeded): pins, checks, captures and
// promotions in every mix, each searched two plies deep from both sides.
TEST_F(EngineTest, RandomGamesMatchReference) {
  std::mt19937 random(2024);
  int positions = 0;
  for (int game = 0; game < 6; ++game) {
    BoardState b = Board("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/");
    ChessSide toMove = White;
    for (int ply = 0; ply < 60; ++ply) {
      const std::vector<clsMove> moves = reference::Successors(b, toMove);
      ASSERT_EQ(clsChessEngine::Successors(b, toMove), moves) << game << " " << ply;
      if (moves.empty()) break;
      if (ply % 5 == 4) {
        ++positions;
        const std::vector<std::string> history = HistoryOf(b);
        for (ChessSide side : {White, Black}) {
          SetSides(side);
          clsChessEngine::MaxDepth = 2;
          reference::EngineState state{2, side, Opponent(side), {}};
          ASSERT_EQ(clsChessEngine::AlphaBeta(b, history, 2, toMove, -50000, 50000),
                    reference::AlphaBeta(state, b, history, 2, toMove, -50000, 50000))
              << game << " " << ply;
          ASSERT_EQ(clsChessEngine::MyBestMove, state.MyBestMove) << game << " " << ply;
        }
      }
      clsMove m = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];
      // Promote to a random piece, as the search would try any of them.
      const std::int32_t v = b.at(m.CurPos);
      if (v / 10 == 1 && (m.NewPos.Y() == 1 || m.NewPos.Y() == 8))
        b.at(m.CurPos) = std::uniform_int_distribution<int>(2, 5)(random) * 10 + v % 10;
      clsChessEngine::TryMove(b, m);
      toMove = Opponent(toMove);
    }
  }
  EXPECT_GT(positions, 50);
}

// Normal at full strength on the smaller positions: the depth rule and the
// four-ply (or deepened six-ply) search end to end.
TEST_F(EngineTest, NormalMoveMatchesReferenceOnSmallPositions) {
  for (const search_suite::Position& p : search_suite::Positions()) {
    const std::string fen(p.fen);
    const std::size_t space = fen.find(' ');
    const BoardState board = Board(fen.substr(0, space));
    const ChessSide side = fen[space + 1] == 'w' ? White : Black;
    if (reference::Mobility(White, board) + reference::Mobility(Black, board) > 29) continue;
    const std::vector<std::string> history = HistoryOf(board);
    reference::EngineState state;
    const reference::Choice slow = reference::GenerateMove(state, board, history, side, GameDifficulty::Normal);
    std::optional<clsMove> fast;
    clsChessEngine::GenerateMove(board, history, side, fast, GameDifficulty::Normal);
    ASSERT_TRUE(fast) << p.name;
    EXPECT_EQ(*fast, slow.Move) << p.name;
    EXPECT_EQ(clsChessEngine::MaxDepth, slow.Depth) << p.name;
  }
}

}  // namespace
}  // namespace engine_test
