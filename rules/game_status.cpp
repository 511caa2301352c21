/*
 * Judges a position right after a move, from the board and the list of past placements.
 * GetGameStatus runs the two draw tests first and only then looks at the replies of the side to
 * move, so a win needs both tests to fail. Nothing is kept between calls.
 */
#include "rules/chess_rules.h"

namespace Chess_Usercontrol {

GameStatus clsChessRules::GetGameStatus(const BoardState& board, const std::vector<std::string>& history,
                                        ChessSide justMoved, BoardPoint enPassant) {
  // A mate that is also a repetition or a dead position counts as a draw.
  if (CheckThreefoldRepetition(history) || CheckInsufficientMaterial(board, justMoved)) return GameStatus::Draw;
  const ChessSide other = Opponent(justMoved);
  if (LegalMoveAvaiable(board, other, enPassant)) return GameStatus::NowPlaying;
  // No legal reply without check is stalemate; in check it is mate, won by the side that just
  // moved.
  if (!clsKing::IsChecked(board, other)) return GameStatus::Draw;
  return justMoved == Black ? GameStatus::BlackWin : GameStatus::WhiteWin;
}

bool clsChessRules::CheckThreefoldRepetition(const std::vector<std::string>& history) {
  const std::size_t n = history.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // Entry i is itself the first occurrence, and repeats need not be adjacent: in A, B, A, B, A
    // the scan from i = 0 reaches 3 at j = 4.
    int count = 1;
    for (std::size_t j = i + 1; j < n; ++j) {
      if (history[j] == history[i] && ++count > 2) return true;
    }
  }
  return false;
}

bool clsChessRules::CheckInsufficientMaterial(const BoardState& board, std::int32_t side) {
  struct Material {
    int knights = 0;
    bool oddBishop = false;
    bool evenBishop = false;
  } own, other;
  bool heavyOrPawn = false;
  for (int x = 1; x <= 8; ++x) {
    for (int y = 1; y <= 8; ++y) {
      const std::int32_t v = board.at(x, y);
      if (v <= 0) continue;
      Material& m = SideOf(v) == side ? own : other;
      switch (static_cast<ChessPieceType>(TypeOf(v))) {
        case ChessPieceType::Pawn:
        case ChessPieceType::Rook:
        case ChessPieceType::Queen: heavyOrPawn = true; break;
        case ChessPieceType::Knight: ++m.knights; break;
        // The parity of x + y is the square's colour: f1 (6 + 1 = 7) and c8 (3 + 8 = 11) are both
        // odd, so alike.
        case ChessPieceType::Bishop: ((x + y) % 2 == 0 ? m.evenBishop : m.oddBishop) = true; break;
        default: break;
      }
    }
  }
  auto hasBishop = [](const Material& m) { return m.oddBishop || m.evenBishop; };
  const bool odd = own.oddBishop || other.oddBishop;
  const bool even = own.evenBishop || other.evenBishop;
  // Bare kings, one knight a side, or any number of bishops on one square colour pass; two knights
  // of one side, or a knight beside its own bishop, do not.
  return !heavyOrPawn && own.knights <= 1 && other.knights <= 1 && !(own.knights > 0 && hasBishop(own)) &&
         !(other.knights > 0 && hasBishop(other)) && !(odd && even);
}

}  // namespace Chess_Usercontrol
