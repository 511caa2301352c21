// The move list under the board: the match read back from its undo history
// and written as players write it, from the side drawn white.
#include "game/move_list.h"

#include <gtest/gtest.h>

#include "rules/fen.h"
#include "tests/rules/test_boards.h"

namespace game {
namespace {

using namespace Chess_Usercontrol;
using Chess_Usercontrol::testing::Board;

BoardPoint Square(const char* name) { return {name[0] - 'a' + 1, name[1] - '0'}; }

PlayedTurn Turn(const char* from, const char* to, ChessPieceType moved, std::int32_t captured = 0) {
  return {true, Square(from), Square(to), captured, moved};
}

constexpr auto Pawn = ChessPieceType::Pawn, Knight = ChessPieceType::Knight, King = ChessPieceType::King;

struct Case {
  const char* name;
  const char* now;  // the board the turns left, in the rules' own squares
  std::vector<PlayedTurn> turns;
  bool sideOneDrawnWhite;
  const char* written;
};

TEST(MoveList, TheMatchIsReadBackAndWrittenAsPlayersDo) {
  const Case cases[] = {
      {"an opening", "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R",
       {Turn("e2", "e4", Pawn), Turn("e7", "e5", Pawn), Turn("g1", "f3", Knight)}, false, "1. e4 e5 2. Nf3"},
      // Side 1 plays white from the set-up mirrored across the files: its
      // pawn of d7 goes to d5, the computer's of f2 to f4; seen from white
      // that is e2-e4 and c7-c5.
      {"from side 1's end", "rnbkqbnr/ppp1pppp/8/3p4/5P2/8/PPPPP1PP/RNBKQBNR",
       {Turn("d7", "d5", Pawn), Turn("f2", "f4", Pawn)}, true, "1. e4 c5"},
      // The piece taken comes back on the way back, so the capture is seen.
      {"a capture", "4k3/8/8/3P4/8/8/8/4K3", {Turn("e4", "d5", Pawn, 11)}, false, "1. exd5"},
      // The pawn that reached e8 is a queen now: the history says only "pawn".
      {"a promotion", "4Q3/k7/8/8/8/8/8/4K3", {Turn("e7", "e8", Pawn), Turn("a8", "a7", King)}, false,
       "1. e8=Q+ Ka7"},
      // Seen from side 1's end, side 2's king going from e1 to d1 goes from d8 to e8.
      {"black first", "4k3/8/8/8/8/8/8/3K4", {Turn("e1", "d1", King)}, true, "1... Ke8"},
      {"a turn without a move", "4k3/8/8/8/8/8/8/3K4", {Turn("e1", "d1", King), PlayedTurn{}}, true, "1... Ke8 2. --"},
      {"nothing yet", "4k3/8/8/8/8/8/8/4K3", {}, false, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MoveListText(ReplayTurns(Board(c.now), c.turns), c.sideOneDrawnWhite), c.written) << c.name;
}

TEST(MoveList, ReplayingGivesEachMoveThePositionItWasMadeIn) {
  const std::vector<Ply> plies =
      ReplayTurns(Board("8/4k3/8/3P4/8/8/4K3/8"), {Turn("e1", "e2", King), Turn("e8", "e7", King)});
  ASSERT_EQ(plies.size(), 2u);
  EXPECT_EQ(clsFEN::GetPiecePlacementString(plies[0].before), "4k3/8/8/3P4/8/8/8/4K3/");
  EXPECT_EQ(clsFEN::GetPiecePlacementString(plies[1].before), "4k3/8/8/3P4/8/8/4K3/8/");
  EXPECT_EQ(plies[1].move.ToString(), "E8E7");
}

TEST(MoveList, NamedFromSideOneTheBoardTurnsEndForEnd) {
  const BoardState named = NamedBoard(Board("rnbkqbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKQBNR"), true);
  EXPECT_EQ(clsFEN::GetPiecePlacementString(named), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/");
  EXPECT_EQ(NamedSquare(Square("h8"), true), Square("a1"));
  EXPECT_EQ(NamedSquare(Square("h8"), false), Square("h8"));
}

TEST(MoveList, TheLatestMovesAreKeptFromAMoveNumberOn) {
  const std::string list = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6";
  EXPECT_EQ(LatestMoves(list, 40), list);
  EXPECT_EQ(LatestMoves(list, 29), list);
  EXPECT_EQ(LatestMoves(list, 28), "\u2026 2. Nf3 Nc6 3. Bb5 a6");
  EXPECT_EQ(LatestMoves(list, 22), "\u2026 2. Nf3 Nc6 3. Bb5 a6");
  EXPECT_EQ(LatestMoves(list, 21), "\u2026 3. Bb5 a6");
  EXPECT_EQ(LatestMoves(list, 5), "\u2026 3. Bb5 a6");  // the last move, however long
  EXPECT_EQ(LatestMoves("1. e4 e5", 3), "1. e4 e5");
}

}  // namespace
}  // namespace game
