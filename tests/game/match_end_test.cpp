// The words at the end of a match: the popup's title speaks to the player
// against the computer and names the winner's colour between two people
// (side 1 is drawn white or black by the colour choice), and its second
// line says how the match ended.
#include "game/match_end.h"

#include <gtest/gtest.h>

#include "tests/rules/test_boards.h"

namespace game {
namespace {

using Chess_Usercontrol::GameStatus;

TEST(ResultText, NamesTheWinnerAsThePlayerSeesItAndHowTheMatchEnded) {
  struct Case {
    GameMode mode;
    GameStatus result;
    MatchEnd end;
    bool sideOneDrawnWhite;
    const char* title;
    const char* how;
  };
  const Case cases[] = {
      {GameMode::OnePlayer, GameStatus::BlackWin, MatchEnd::Checkmate, false, "You win!", "Checkmate"},
      {GameMode::OnePlayer, GameStatus::WhiteWin, MatchEnd::KingTaken, true, "You lose", "King taken"},
      {GameMode::Puzzle, GameStatus::BlackWin, MatchEnd::Checkmate, true, "Puzzle solved!", "Checkmate"},
      {GameMode::Puzzle, GameStatus::WhiteWin, MatchEnd::Checkmate, true, "You lose", "Checkmate"},
      // Fool's mate, side 1 drawn black; scholar's mate, side 2 drawn white.
      {GameMode::TwoPlayer, GameStatus::BlackWin, MatchEnd::Checkmate, false, "Black wins", "Checkmate"},
      {GameMode::TwoPlayer, GameStatus::WhiteWin, MatchEnd::Checkmate, false, "White wins", "Checkmate"},
      {GameMode::TwoPlayer, GameStatus::BlackWin, MatchEnd::KingTaken, true, "White wins", "King taken"},
      {GameMode::TwoPlayer, GameStatus::WhiteWin, MatchEnd::KingTaken, true, "Black wins", "King taken"},
      {GameMode::TwoPlayer, GameStatus::Draw, MatchEnd::Stalemate, false, "Draw", "Stalemate"},
      {GameMode::OnePlayer, GameStatus::Draw, MatchEnd::Repetition, true, "Draw", "Repetition"},
      {GameMode::Puzzle, GameStatus::Draw, MatchEnd::InsufficientMaterial, false, "Draw", "Insufficient material"},
      {GameMode::TwoPlayer, GameStatus::Draw, MatchEnd::FiftyMoves, true, "Draw", "Fifty-move rule"},
  };
  for (const Case& c : cases) {
    const ResultWords words = ResultText(c.mode, c.result, c.end, c.sideOneDrawnWhite);
    EXPECT_EQ(words.title, c.title) << c.title << " / " << c.how;
    EXPECT_EQ(words.how, c.how) << c.title << " / " << c.how;
  }
}

// A king and a rook against a king, played without a capture or a pawn
// moved: White's rook goes to a new square each move (so no position comes
// back) and Black's king steps between e6 and d6. After fifty moves of each
// side the match is drawn; a ply before, it goes on.
TEST(JudgePosition, FiftyMovesWithoutACaptureOrAPawnMovedDraw) {
  using Chess_Usercontrol::Black;
  using Chess_Usercontrol::White;
  using Chess_Usercontrol::testing::Played;
  const auto quiet = [](int plies) {
    Played played("........ ........ ....k... ........ ........ ........ ........ R...K... ");
    std::vector<std::string> rookSquares;
    for (char rank = '1'; rank <= '8'; ++rank)
      for (char file = 'a'; file <= 'h'; ++file) {
        const std::string square{file, rank};
        if (square != "a1" && square != "e1" && square != "e6" && square != "d6") rookSquares.push_back(square);
      }
    std::string rook = "a1", king = "e6";
    for (int ply = 0; ply < plies; ++ply) {
      const std::string to = ply % 2 == 0 ? rookSquares[static_cast<std::size_t>(ply / 2)] : king == "e6" ? "d6" : "e6";
      std::string& from = ply % 2 == 0 ? rook : king;
      played.Move(from + to);
      from = to;
    }
    return played;
  };
  struct Case {
    int plies;
    MatchEnd end;
  };
  const Case cases[] = {{99, MatchEnd::None}, {100, MatchEnd::FiftyMoves}, {101, MatchEnd::FiftyMoves}};
  for (const Case& c : cases) {
    const Played played = quiet(c.plies);
    const Verdict verdict = JudgePosition(played.Now(), played.History(), c.plies % 2 ? White : Black);
    EXPECT_EQ(verdict.end, c.end) << c.plies << " plies, " << played.History().back();
    EXPECT_EQ(verdict.status == GameStatus::Draw, c.end == MatchEnd::FiftyMoves) << c.plies << " plies";
  }
}

}  // namespace
}  // namespace game
