// The search's shortcuts to legality, each against the full test it stands
// in for, over positions from random games: the check a move gives, and
// which moves need a trial at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "rules/move_generation.h"
#include "rules/search_board.h"
#include "engine_fixture.h"

namespace engine_test {
namespace {

// Calls `visit(board, side to move)` on every position of seeded random
// games from the start, promoting to random pieces.
template <class Visit>
void RandomGames(int games, Visit&& visit) {
  std::mt19937 random(77);
  for (int game = 0; game < games; ++game) {
    BoardState b = Board("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/");
    ChessSide toMove = White;
    for (int ply = 0; ply < 120; ++ply) {
      const std::vector<clsMove> moves = clsChessEngine::Successors(b, toMove);
      if (moves.empty()) break;
      visit(SearchBoard::From(b), toMove);
      const clsMove m = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];
      const std::int32_t v = b.at(m.CurPos);
      if (v / 10 == 1 && (m.NewPos.Y() == 1 || m.NewPos.Y() == 8))
        b.at(m.CurPos) = std::uniform_int_distribution<int>(2, 5)(random) * 10 + v % 10;
      clsChessEngine::TryMove(b, m);
      toMove = Opponent(toMove);
    }
  }
}

TEST(SearchLegality, CheckGivenByAMoveMatchesTheFullTest) {
  int checks = 0, tested = 0;
  RandomGames(20, [&](const SearchBoard& b, ChessSide side) {
    const ChessSide other = Opponent(side);
    const KingSquare kings = FindKings(b, other);
    if (kings.count != 1 || attacks::KingAttacked(b, kings.x, kings.y, other)) return;
    SearchBoard work = b;
    ForEachLegalMove(work, side, BoardPoint(), [&](int from, int to) {
      if (b[to] == KingCode(other)) return;
      SearchBoard c = b;
      c[to] = c[from];
      c[from] = 0;
      const bool full = attacks::KingAttacked(c, kings.x, kings.y, other);
      ASSERT_EQ(CheckGivenBy(c, kings, other, from, to), full) << from << "-" << to;
      checks += full;
      ++tested;
    });
  });
  EXPECT_GT(tested, 10000);
  EXPECT_GT(checks, 100);
}

// Moves the test lets through untried must all be legal by the full test.
TEST(SearchLegality, UntriedMovesAreLegal) {
  int untried = 0;
  RandomGames(20, [&](const SearchBoard& b, ChessSide side) {
    SearchBoard work = b;
    const LegalityTest<SearchBoard> test(work, side, BoardPoint());
    for (int y = 1; y <= 8; ++y)
      for (int x = 1; x <= 8; ++x) {
        const int code = b.at(x, y);
        if (code <= 0 || SideOf(code) != side || test.NeedsTrial(b, code, x, y)) continue;
        PieceTargets targets;
        CollectTargets(b, x, y, TypeOf(code), BoardPoint(), targets);
        for (int i = 0; i < targets.count; ++i) {
          SearchBoard c = b;
          c[targets.square[i]] = static_cast<std::int8_t>(code);
          c[10 * x + y] = 0;
          ASSERT_FALSE(legality::InCheck(c, side)) << x << y << " to " << int(targets.square[i]);
          ++untried;
        }
      }
  });
  EXPECT_GT(untried, 10000);
}

}  // namespace
}  // namespace engine_test

namespace engine_test {
namespace {

// The byte board's generator and check test, walked by index, against the
// rules' own over boards of random codes (odd kinds and sides, negative
// codes inside the frame): every square, every kind asked for.
TEST(SearchLegality, FramedWalksMatchTheRules) {
  std::mt19937 random(1515);
  const std::int32_t codes[] = {0, 0, 0, 0, 0, 0, 11, 12, 21, 22, 31, 32, 41, 42, 51, 52, 61, 62, 13, 27, 45, 70, 99, -5, 127};
  for (int round = 0; round < 300; ++round) {
    BoardState b;
    b.WriteFrame();
    for (int x = 1; x <= 8; ++x)
      for (int y = 1; y <= 8; ++y) b.at(x, y) = codes[std::uniform_int_distribution<std::size_t>(0, std::size(codes) - 1)(random)];
    const SearchBoard s = SearchBoard::From(b);
    for (int x = 1; x <= 8; ++x)
      for (int y = 1; y <= 8; ++y) {
        for (int type = 1; type <= 7; ++type) {
          PieceTargets t;
          CollectTargets(s, x, y, type, BoardPoint(), t);
          std::vector<int> expected;
          targets::ForType(b, x, y, static_cast<ChessPieceType>(type), BoardPoint(),
                           [&](int tx, int ty) { expected.push_back(10 * tx + ty); });
          ASSERT_EQ(std::vector<int>(t.square, t.square + t.count), expected) << x << y << " type " << type;
          for (int tx = 1; tx <= 8; ++tx)
            for (int ty = 1; ty <= 8; ++ty)
              ASSERT_EQ(Reaches(s, 10 * x + y, 10 * tx + ty, type, BoardPoint()),
                        std::find(expected.begin(), expected.end(), 10 * tx + ty) != expected.end())
                  << x << y << " to " << tx << ty << " type " << type;
        }
        for (int side = 0; side <= 9; ++side) {
          ASSERT_EQ(attacks::KingAttacked(s, x, y, side), attacks::KingAttacked(b, x, y, side)) << x << y << side;
          for (const targets::Step& r : targets::QueenRays)
            ASSERT_EQ(attacks::SliderAttacks(s, x, y, r.dx, r.dy, side), attacks::SliderAttacks(b, x, y, r.dx, r.dy, side));
        }
      }
  }
}

}  // namespace
}  // namespace engine_test
