/*
 * Tests how the rules decide that a game is over: from the pieces left, from the placement
 * history, and from both together with the replies open to the side to move. Most cases are table
 * rows pairing a placement with its expected answer. Positions that meet two conditions at once
 * fix the precedence: a draw by material or by repetition outranks mate.
 */
#include <gtest/gtest.h>

#include "rules/chess_rules.h"
#include "rules/fen.h"
#include "tests/rules/test_boards.h"

namespace Chess_Usercontrol {
namespace {

using testing::Board;

struct Material {
  const char* placement;
  bool insufficient;
};

TEST(InsufficientMaterial, OnlyMinorPiecesThatCannotMate) {
  const Material cases[] = {
      {"4k3/8/8/8/8/8/8/4K3", true},
      {"4k3/8/8/8/8/8/8/4KN2", true},
      {"4k3/8/8/8/8/8/8/2B1K3", true},
      {"4kn2/8/8/8/8/8/8/4KN2", true},
      {"4kn2/8/8/8/8/8/8/2B1K3", true},
      {"2b1k3/8/8/8/8/8/8/2B1K3", false},  // c1 even, c8 odd
      {"4kb2/8/8/8/8/8/8/2B1K3", true},   // c1 and f8 both even
      {"4k3/8/8/8/8/8/8/2B1KB2", false},  // one side on both colours
      {"4k3/8/8/8/8/8/8/1N2K1N1", false},
      {"4k3/8/8/8/8/8/8/2B1K1N1", false},
      {"4k3/8/8/8/8/8/7P/4K3", false},
      {"4k3/p7/8/8/8/8/8/4K3", false},
      {"4k3/8/8/8/8/8/8/R3K3", false},
      {"3qk3/8/8/8/8/8/8/4K3", false},
  };
  for (const Material& c : cases) {
    // Both sides are asked because the answer belongs to the whole board and must not change with
    // the side passed in.
    for (int side : {1, 2})
      EXPECT_EQ(clsChessRules::CheckInsufficientMaterial(Board(c.placement), side), c.insufficient) << c.placement;
  }
}

TEST(Repetition, AnyTextThreeTimesAnywhere) {
  std::vector<std::string> history;
  EXPECT_FALSE(clsChessRules::CheckThreefoldRepetition(history));
  // Ten different texts. Copying entry 0 to index 5 makes two alike, which is not enough; index 9
  // adds the third, with no two copies adjacent.
  for (int i = 0; i < 10; ++i) history.push_back(std::to_string(i) + "p");
  history[5] = history[0];
  EXPECT_FALSE(clsChessRules::CheckThreefoldRepetition(history));
  history[9] = history[0];
  EXPECT_TRUE(clsChessRules::CheckThreefoldRepetition(history));
  history[9] = "0P";  // case matters
  EXPECT_FALSE(clsChessRules::CheckThreefoldRepetition(history));
}

struct Verdict {
  const char* placement;
  // The side whose move led here, so its opponent is the one examined for mate or stalemate.
  ChessSide justMoved;
  GameStatus status;
};

TEST(GameStatusVerdict, MateStalemateDrawAndPlay) {
  const Verdict cases[] = {
      {"4k3/8/8/8/8/8/8/4K3", White, GameStatus::Draw},                 // kings only
      {"7k/5Q2/6K1/8/8/8/8/8", White, GameStatus::Draw},                // Black stalemated
      {"7k/6Q1/6K1/8/8/8/8/8", White, GameStatus::WhiteWin},            // Black mated
      {"8/8/8/8/8/6k1/6q1/7K", Black, GameStatus::BlackWin},            // White mated
      {"1k6/8/8/8/8/8/r7/K7", Black, GameStatus::NowPlaying},           // in check, but it can take
      {"kn6/2N5/1K6/8/8/8/8/8", White, GameStatus::Draw},               // mate, yet knight against knight
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", Black, GameStatus::NowPlaying},
  };
  for (const Verdict& c : cases) {
    const BoardState b = Board(c.placement);
    // A single entry, so repetition cannot decide any of these rows.
    const std::vector<std::string> history{clsFEN::GetPiecePlacementString(b)};
    EXPECT_EQ(clsChessRules::GetGameStatus(b, history, c.justMoved), c.status) << c.placement;
  }
}

TEST(GameStatusVerdict, RepetitionMakesEvenAMateADraw) {
  // With one history entry this position is a WhiteWin in the table above; three equal entries
  // turn it into a draw.
  const BoardState mate = Board("7k/6Q1/6K1/8/8/8/8/8");
  const std::string text = clsFEN::GetPiecePlacementString(mate);
  EXPECT_EQ(clsChessRules::GetGameStatus(mate, {text, text, text}, White), GameStatus::Draw);
}

}  // namespace
}  // namespace Chess_Usercontrol
