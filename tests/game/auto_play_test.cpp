// Matches against the computer at every difficulty played for 30 plies by
// a player who makes the first legal move found: the computer answers from
// the book or from its search every time, and the shown board stays the
// rules' board.
#include "game_screen_fixture.h"
#include "rules/chess_rules.h"

namespace Chess_Usercontrol {
namespace {
std::string LevelName(GameDifficulty level) {
  return level == GameDifficulty::Easy ? "Easy" : level == GameDifficulty::Normal ? "Normal" : "Hard";
}
}  // namespace
void PrintTo(GameDifficulty level, std::ostream* os) { *os << LevelName(level); }
}  // namespace Chess_Usercontrol

namespace game::testing {
namespace {

using namespace Chess_Usercontrol;

std::string SquareName(BoardPoint p) {
  std::string name = "a1";
  name[0] = static_cast<char>('a' + p.X() - 1);
  name[1] = static_cast<char>('0' + p.Y());
  return name;
}

class AutoPlayTest : public GameScreenTest, public ::testing::WithParamInterface<GameDifficulty> {};

TEST_P(AutoPlayTest, ThirtyPliesWithTheComputerAnsweringEachMove) {
  host.difficulty = GetParam();
  StartMatch(GameMode::OnePlayer, false);
  FinishComputerTurn();
  int plies = 1;
  while (plies < 30 && game->CurrentStatus == GameStatus::NowPlaying) {
    std::optional<std::pair<BoardPoint, BoardPoint>> move;
    for (int x = 1; x <= 8 && !move; ++x)
      for (int y = 1; y <= 8 && !move; ++y) {
        if (SideOf(game->_BoardState.at(x, y)) != Black) continue;
        const PointList targets = clsChessRules::FindAllLegalMove(
            game->_BoardState, {x, y}, static_cast<ChessPieceType>(TypeOf(game->_BoardState.at(x, y))));
        if (!targets.empty()) move.emplace(BoardPoint(x, y), targets.front());
      }
    ASSERT_TRUE(move) << "side 1 has no legal move after " << plies << " plies";
    Move(SquareName(move->first), SquareName(move->second));
    if (game->PhongCap->shown) Tap("PromoteQueen");
    FinishComputerTurn();
    plies += 2;
    ASSERT_EQ(game->CurrentMove.size(), static_cast<std::size_t>(plies)) << "a turn made no move";
    for (CellBase* cell : game->AllCell) {
      const int code = game->_BoardState.at(cell->BoardSquare());
      ASSERT_EQ(cell->CurrentType ? cell->CurrentType->Code() : 0, code) << SquareName(cell->BoardSquare());
    }
  }
  EXPECT_GE(plies, 30);
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, AutoPlayTest,
                         ::testing::Values(GameDifficulty::Easy, GameDifficulty::Normal, GameDifficulty::Hard),
                         [](const auto& p) { return LevelName(p.param); });

}  // namespace
}  // namespace game::testing
