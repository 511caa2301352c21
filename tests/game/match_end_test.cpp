// The words at the end of a match: the popup's title speaks to the player
// against the computer and names the winner's colour between two people
// (side 1 is drawn white or black by the colour choice), and its second
// line says how the match ended.
#include "game/match_end.h"

#include <gtest/gtest.h>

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
  };
  for (const Case& c : cases) {
    const ResultWords words = ResultText(c.mode, c.result, c.end, c.sideOneDrawnWhite);
    EXPECT_EQ(words.title, c.title) << c.title << " / " << c.how;
    EXPECT_EQ(words.how, c.how) << c.title << " / " << c.how;
  }
}

}  // namespace
}  // namespace game
