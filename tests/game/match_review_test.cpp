// Looking back over a match: the positions read back from its history, one
// a step, each worked out by hand from the moves.
#include "game/match_review.h"

#include <gtest/gtest.h>

#include "rules/fen.h"
#include "tests/rules/test_boards.h"

namespace game {
namespace {

using namespace Chess_Usercontrol;
using Chess_Usercontrol::testing::Board;

BoardPoint Square(const char* name) { return {name[0] - 'a' + 1, name[1] - '0'}; }

PlayedTurn Turn(const char* from, const char* to, std::int32_t captured = 0) {
  return {true, Square(from), Square(to), captured, ChessPieceType::Pawn};
}

// Side 2 (upper case) opens: e4-e5, d7-d6, e5xd6.
MatchReview PawnsMatch() {
  return MatchReview(ReplayTurns(Board("4k3/8/3P4/8/8/8/8/4K3"), {Turn("e4", "e5"), Turn("d7", "d6"), Turn("e5", "d6", 11)}),
                     Board("4k3/8/3P4/8/8/8/8/4K3"), Black, false);
}

TEST(MatchReview, EachStepShowsThePositionAfterItsTurn) {
  struct Step {
    const char* placement;
    ChessSide toMove;
    const char* move;  // as the row of moves writes it, numbered
  };
  const Step steps[] = {
      {"4k3/3p4/8/8/4P3/8/8/4K3/", White, nullptr},
      {"4k3/3p4/8/4P3/8/8/8/4K3/", Black, "1. e5"},
      {"4k3/8/3p4/4P3/8/8/8/4K3/", White, "1... d6"},
      {"4k3/8/3P4/8/8/8/8/4K3/", Black, "2. exd6"},
  };
  MatchReview review = PawnsMatch();
  ASSERT_EQ(review.LastStep(), 3u);
  EXPECT_EQ(review.Step(), 3u);  // it opens on the final position
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    review.GoTo(static_cast<std::ptrdiff_t>(i));
    EXPECT_EQ(clsFEN::GetPiecePlacementString(review.Board()), steps[i].placement) << i;
    EXPECT_EQ(review.ToMove(), steps[i].toMove) << i;
    EXPECT_EQ(review.Played().size(), i);
    const ListedMove* move = review.Move(static_cast<std::ptrdiff_t>(i));
    EXPECT_EQ(move ? Numbered(*move) : "", steps[i].move ? steps[i].move : "") << i;
    EXPECT_EQ(review.Turn() != nullptr, i > 0) << i;
  }
}

TEST(MatchReview, StepsStayWithinTheMatch) {
  MatchReview review = PawnsMatch();
  EXPECT_FALSE(review.GoTo(3));  // already there
  EXPECT_FALSE(review.GoTo(40));
  EXPECT_TRUE(review.GoTo(-2));
  EXPECT_EQ(review.Step(), 0u);
  EXPECT_FALSE(review.GoTo(-1));
  EXPECT_EQ(review.Move(4), nullptr);
  EXPECT_EQ(review.Move(-1), nullptr);
}

TEST(MatchReview, AMatchWithoutTurnsHasOnlyItsStart) {
  MatchReview review(ReplayTurns(Board("4k3/8/8/8/8/8/8/4K3"), {}), Board("4k3/8/8/8/8/8/8/4K3"), Black, false);
  EXPECT_EQ(review.LastStep(), 0u);
  EXPECT_EQ(review.ToMove(), Black);
  EXPECT_EQ(clsFEN::GetPiecePlacementString(review.Board()), "4k3/8/8/8/8/8/8/4K3/");
  EXPECT_FALSE(review.GoTo(1));
}

}  // namespace
}  // namespace game
