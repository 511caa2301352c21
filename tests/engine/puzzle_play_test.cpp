// The mate search as a puzzle in play asks it, against a plain reference of
// the tests' own: every move of both sides from the rules' legal lists,
// searched to the end. The positions are small and hold no pawn that could
// promote, so the reference is exact and quick.

#include "engine/puzzle_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "rules/chess_rules.h"
#include "rules/fen.h"

namespace engine_test {
namespace {

struct Ply {
  BoardPoint from, to;
};

std::vector<Ply> RulesMoves(const BoardState& b, ChessSide side) {
  std::vector<Ply> moves;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y) {
      const int code = b.at(x, y);
      if (code <= 0 || SideOf(code) != side) continue;
      for (const BoardPoint& to : clsChessRules::FindAllLegalMove(b, {x, y}, static_cast<ChessPieceType>(TypeOf(code))))
        moves.push_back({{x, y}, to});
    }
  return moves;
}

BoardState After(const BoardState& b, BoardPoint from, BoardPoint to) {
  BoardState a = b;
  clsChessRules::TryMove(a, clsMove(from, to));
  return a;
}
BoardState After(const BoardState& b, const Ply& p) { return After(b, p.from, p.to); }
BoardState After(const BoardState& b, const MateMove& m) { return After(b, {m.fromX, m.fromY}, {m.toX, m.toY}); }

bool Mated(const BoardState& b, ChessSide side) {
  return !clsChessRules::LegalMoveAvaiable(b, side) && clsKing::IsChecked(b, side);
}

bool MatesWithin(const BoardState& b, int n);

// Side 2 to move: the fewest side-1 moves within which every defence is
// mated; 0 when one escapes them all (or side 2 cannot move).
int DefenceLasts(const BoardState& b, int n) {
  const std::vector<Ply> replies = RulesMoves(b, White);
  if (replies.empty()) return 0;
  for (int k = 1; k <= n; ++k)
    if (std::all_of(replies.begin(), replies.end(), [&](const Ply& r) { return MatesWithin(After(b, r), k); }))
      return k;
  return 0;
}

// Side 1 to move mates within n moves.
bool MatesWithin(const BoardState& b, int n) {
  for (const Ply& m : RulesMoves(b, Black)) {
    const BoardState a = After(b, m);
    if (Mated(a, White)) return true;
    if (n > 1 && DefenceLasts(a, n - 1) > 0) return true;
  }
  return false;
}

int MovesToMate(const BoardState& b, int max) {
  for (int k = 1; k <= max; ++k)
    if (MatesWithin(b, k)) return k;
  return 0;
}

// Side 2's king on a1 and pawn on d2, side 1's king on c1 and rook on f3,
// side 2 to move. d2-d4 lets the rook mate on a3 at once; Ka2 holds out a
// move longer; d2-d3 shuts the rook's rank and holds out longest.
constexpr std::string_view kShutTheRank = "8/8/8/8/8/5r2/3P4/K1k5/";
// Side 2's king on a2, side 1's king on c1 and rook on h1, side 1 to move:
// only the rook to h3 mates in two (the king goes back to a1, the rook mates
// on a3).
constexpr std::string_view kRookLift = "8/8/8/8/8/8/K7/2k4r/";

TEST(PuzzleReply, IsTheDefenceThatHoldsOutLongest) {
  const BoardState b = Board(kShutTheRank);
  const MoveChoice choice = ChoosePuzzleReply(b, HistoryOf(b), 3, {});
  ASSERT_TRUE(choice.Move);
  EXPECT_EQ(choice.Move->ToString(), "D2D3");
  int longest = 0;
  for (const Ply& r : RulesMoves(b, White)) longest = std::max(longest, MovesToMate(After(b, r), 3));
  EXPECT_EQ(longest, 3);
  EXPECT_EQ(MovesToMate(After(b, choice.Move->CurPos, choice.Move->NewPos), 3), longest);
  // The chooser's list of the moving piece's targets, as GenerateMove gives it.
  EXPECT_EQ(choice.Targets, clsChessRules::FindAllLegalMove(b, {4, 2}, ChessPieceType::Pawn));
}

TEST(PuzzleReply, WithTheMateOutOfReachIsTheHardSearchsMove) {
  const BoardState b = Board(kShutTheRank);
  ASSERT_EQ(DefenceLasts(b, 2), 0);  // d2-d3 escapes a mate in two
  for (int movesLeft : {0, 2}) {
    const MoveChoice puzzle = ChoosePuzzleReply(b, HistoryOf(b), movesLeft, {});
    const MoveChoice hard = ChooseMove(b, HistoryOf(b), White, GameDifficulty::Hard, {});
    ASSERT_TRUE(puzzle.Move && hard.Move);
    EXPECT_EQ(puzzle.Move->ToString(), hard.Move->ToString()) << movesLeft;
  }
}

TEST(PuzzleMovesToMate, IsTheReferencesShortestMate) {
  for (std::string_view placement :
       {kRookLift, std::string_view("8/8/8/8/8/3P1r2/8/K1k5/"), std::string_view("8/8/8/8/8/8/8/k6K/")}) {
    const BoardState b = Board(placement);
    EXPECT_EQ(PuzzleMovesToMate(b), MovesToMate(b, 3)) << placement;
  }
}

TEST(JudgePuzzleMove, AgreesWithTheReferenceOnEveryMove) {
  struct Case {
    std::string_view placement;
    int movesLeft;
  };
  // A mate in two, a mate in three, and a mate in one beside a stalemate.
  for (const Case& c : {Case{kRookLift, 2}, Case{"8/8/8/8/8/3P1r2/8/K1k5/", 3}, Case{"8/8/8/8/6q1/8/5k2/7K/", 1}}) {
    const BoardState b = Board(c.placement);
    int winning = 0;
    for (const Ply& m : RulesMoves(b, Black)) {
      const BoardState a = After(b, m);
      const bool wins = Mated(a, White) || (c.movesLeft > 1 && DefenceLasts(a, c.movesLeft - 1) > 0);
      winning += wins;
      EXPECT_EQ(JudgePuzzleMove(a, c.movesLeft), wins ? PuzzleMoveVerdict::Winning : PuzzleMoveVerdict::NotWinning)
          << c.placement << " " << clsMove(m.from, m.to).ToString();
    }
    EXPECT_GT(winning, 0) << c.placement;
  }
}

TEST(JudgePuzzleMove, AMoveLeavingTheOwnKingAttackedNeverWins) {
  // The king of c1 steps next to side 2's king on a2.
  const BoardState a = After(Board(kRookLift), {3, 1}, {2, 2});
  EXPECT_EQ(JudgePuzzleMove(a, 2), PuzzleMoveVerdict::NotWinning);
}

TEST(PuzzleHint, IsAMoveOfAShortestMate) {
  const std::optional<MateMove> lift = PuzzleHint(Board(kRookLift), 2);
  ASSERT_TRUE(lift);
  EXPECT_EQ(lift->Text(), "h1h3");
  const BoardState b = Board("8/8/8/8/8/3P1r2/8/K1k5/");
  const std::optional<MateMove> hint = PuzzleHint(b, 3);
  ASSERT_TRUE(hint);
  EXPECT_EQ(DefenceLasts(After(b, *hint), 2), MovesToMate(b, 3) - 1);
  EXPECT_FALSE(PuzzleHint(b, 2));  // no mate in two here
}

TEST(PuzzleSolution, PlaysBothSidesToTheMate) {
  const BoardState start = Board("8/8/8/8/8/3P1r2/8/K1k5/");
  const std::vector<MateMove> line = PuzzleSolution(start, 3);
  ASSERT_EQ(line.size(), 5u);
  BoardState b = start;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const ChessSide side = i % 2 == 0 ? Black : White;
    const MateMove& m = line[i];
    const PointList targets = clsChessRules::FindAllLegalMove(
        b, {m.fromX, m.fromY}, static_cast<ChessPieceType>(TypeOf(b.at(m.fromX, m.fromY))));
    ASSERT_EQ(SideOf(b.at(m.fromX, m.fromY)), side) << i;
    ASSERT_TRUE(clsChessRules::CanMove(targets, {m.toX, m.toY})) << i;
    const int left = 3 - static_cast<int>(i / 2);
    if (side == White) {
      // Side 2 holds out as long as any of its defences would.
      int longest = 0;
      for (const Ply& r : RulesMoves(b, White)) longest = std::max(longest, MovesToMate(After(b, r), left));
      EXPECT_EQ(MovesToMate(After(b, m), left), longest) << i;
    }
    b = After(b, m);
  }
  EXPECT_TRUE(Mated(b, White));
  EXPECT_TRUE(PuzzleSolution(start, 2).empty());
}

TEST(PuzzlePlay, ARaisedFlagStopsTheSearch) {
  const BoardState mateInFour = Board("8/8/4kb2/3q4/6p1/8/4K3/8");
  const std::atomic<bool> cancel{true};
  EXPECT_THROW(PuzzleMovesToMate(mateInFour, &cancel), SearchCancelled);
  EXPECT_THROW(PuzzleSolution(mateInFour, 4, &cancel), SearchCancelled);
}

}  // namespace
}  // namespace engine_test
