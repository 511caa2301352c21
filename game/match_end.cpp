/*
 * Turns the position after a move into a verdict, and the verdict into words. JudgePosition asks
 * the rules for a status and then finds the reason behind it; the MatchEnd it returns picks the
 * phrase in EndText and ResultText. Nothing is stored between calls.
 */
#include "game/match_end.h"

#include "rules/chess_rules.h"
#include "rules/fifty_moves.h"

namespace game {

using namespace Chess_Usercontrol;

Verdict JudgePosition(const BoardState& board, const std::vector<std::string>& history, ChessSide justMoved,
                      BoardPoint enPassant) {
  const GameStatus status = clsChessRules::GetGameStatus(board, history, justMoved, enPassant);
  switch (status) {
    case GameStatus::NowPlaying:
      // A mate or a stalemate on the hundredth quiet ply stands.
      if (FiftyMoveRuleDraws(history)) return {GameStatus::Draw, MatchEnd::FiftyMoves};
      return {status, MatchEnd::None};
    case GameStatus::Draw:
      // In the order the rules test them: a repetition or a dead position
      // outweighs a side left without a move.
      if (clsChessRules::CheckThreefoldRepetition(history)) return {status, MatchEnd::Repetition};
      // Repeats the rules' tests, since the status says just that the game is drawn. What neither
      // test explains is reported as stalemate.
      if (clsChessRules::CheckInsufficientMaterial(board, justMoved)) return {status, MatchEnd::InsufficientMaterial};
      return {status, MatchEnd::Stalemate};
    default: return {status, MatchEnd::Checkmate};
  }
}

std::string EndText(MatchEnd end) {
  switch (end) {
    case MatchEnd::Checkmate: return "Checkmate";
    case MatchEnd::Stalemate: return "Stalemate";
    case MatchEnd::Repetition: return "Draw by repetition";
    case MatchEnd::InsufficientMaterial: return "Draw: insufficient material";
    case MatchEnd::FiftyMoves: return "Draw: fifty-move rule";
    // None and KingTaken both end here.
    default: return "";
  }
}

ResultWords ResultText(GameMode mode, GameStatus result, MatchEnd end, bool sideOneDrawnWhite) {
  ResultWords words;
  switch (end) {
    case MatchEnd::KingTaken: words.how = "King taken"; break;
    case MatchEnd::Checkmate: words.how = "Checkmate"; break;
    case MatchEnd::Stalemate: words.how = "Stalemate"; break;
    case MatchEnd::Repetition: words.how = "Repetition"; break;
    case MatchEnd::InsufficientMaterial: words.how = "Insufficient material"; break;
    case MatchEnd::FiftyMoves: words.how = "Fifty-move rule"; break;
    case MatchEnd::None: break;
  }
  // Side one is the one called Black, whatever colour it drew. Between two people, BlackWin with
  // sideOneDrawnWhite false compares true with false and gives "Black wins"; WhiteWin compares
  // false with false and gives "White wins".
  const bool sideOneWon = result == GameStatus::BlackWin;
  if (result != GameStatus::BlackWin && result != GameStatus::WhiteWin)
    words.title = "Draw";
  else if (mode == GameMode::TwoPlayer)
    words.title = sideOneWon == sideOneDrawnWhite ? "White wins" : "Black wins";
  else if (!sideOneWon)
    words.title = "You lose";
  else
    words.title = mode == GameMode::Puzzle ? "Puzzle solved!" : "You win!";
  return words;
}

}  // namespace game
