// The plies since the last capture or pawn move, read from a match's
// placement history: the histories are played move by move on a board of
// the tests' own (Played), so the expected counts are the moves as written.
#include "rules/fifty_moves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/rules/test_boards.h"

namespace Chess_Usercontrol {
namespace {

using testing::Played;

constexpr const char* kKnightsAndPawns =
    "r.b.k.n. "
    "p......p "
    "........ "
    "........ "
    "........ "
    "........ "
    "P......P "
    "R.B.K.N. ";

TEST(FiftyMoves, CountsThePliesSinceTheLastCaptureOrPawnMove) {
  struct Case {
    const char* what;
    std::vector<std::string> history;
    int plies;
  };
  const Case cases[] = {
      {"the start alone", Played(kKnightsAndPawns).History(), 0},
      {"one knight move", Played(kKnightsAndPawns).Move("g1f3").History(), 1},
      {"99 quiet plies", Played(kKnightsAndPawns).Shuffle(24).Move("g1f3").Move("g8f6").Move("f3g1").History(), 99},
      {"100 quiet plies", Played(kKnightsAndPawns).Shuffle(25).History(), 100},
      {"a pawn's step, then two knight moves",
       Played(kKnightsAndPawns).Shuffle(3).Move("a2a3").Move("g1f3").Move("g8f6").History(), 2},
      {"a pawn's step last", Played(kKnightsAndPawns).Shuffle(30).Move("h7h6").History(), 0},
      {"a rook taken by a rook, then a king's move",
       Played("r...k... ........ ........ ........ ........ ........ ........ R...K... ")
           .Move("e1d1")
           .Move("e8d8")
           .Move("a1a8")
           .Move("d8c7")
           .History(),
       1},
      {"a pawn taken by a pawn",
       Played("....k... ........ ........ ...p.... ....P... ........ ........ ....K... ")
           .Move("e1d1")
           .Move("e8d8")
           .Move("e4d5")
           .History(),
       0},
      {"a promotion without a capture",
       Played("....k... P....... ........ ........ ........ ........ ........ ....K... ")
           .Move("e1d1")
           .Move("e8d8")
           .Move("a7a8Q")
           .Move("d8e8")
           .History(),
       1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PliesSinceCaptureOrPawnMove(c.history), c.plies) << c.what;
    EXPECT_EQ(FiftyMoveRuleDraws(c.history), c.plies >= 100) << c.what;
  }
}

}  // namespace
}  // namespace Chess_Usercontrol
