/*
 * Builds the text of one move from the position before it. ShortAlgebraic writes the mover, the
 * capture sign and the target from the original board, then plays the move on a copy to find the
 * promotion and the check or mate sign. Disambiguation also needs the original board, since it
 * asks which other pieces could have made the same move.
 */
#include "rules/move_notation.h"

#include "rules/chess_rules.h"

namespace Chess_Usercontrol {

namespace {

// Indexed by the numeric piece kind, pawn 1 to king 6; the blank fills index 0.
constexpr char kLetters[] = " PBNRQK";

char FileLetter(int x) { return static_cast<char>('a' + x - 1); }
char RankDigit(int y) { return static_cast<char>('0' + y); }

bool IsPromotion(ChessPieceType kind) {
  return kind == ChessPieceType::Bishop || kind == ChessPieceType::Knight || kind == ChessPieceType::Rook ||
         kind == ChessPieceType::Queen;
}

// What tells the mover apart from the other pieces of its code that reach
// the same square: nothing, its file, its rank, or both.
std::string Disambiguation(const BoardState& board, BoardPoint from, BoardPoint to, std::int32_t code) {
  bool twin = false, sameFile = false, sameRank = false;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y) {
      if ((x == from.X() && y == from.Y()) || board.at(x, y) != code) continue;
      // These targets are not tested for king safety, which is what lets a pinned twin count.
      const PointList targets =
          clsChessRules::FindAllPossibleMove(board, BoardPoint(x, y), static_cast<ChessPieceType>(TypeOf(code)));
      if (!clsChessRules::CanMove(targets, to)) continue;
      twin = true;
      sameFile = sameFile || x == from.X();
      sameRank = sameRank || y == from.Y();
    }
  if (!twin) return "";
  // The file is preferred: knights on b1 and f1 that both reach d2 give "b". Rooks on a1 and a5
  // that both reach a3 share the file, so the first gives "1". Both signs are needed only when
  // twins share the file and the rank, be it one twin or two.
  if (!sameFile) return {FileLetter(from.X())};
  if (!sameRank) return {RankDigit(from.Y())};
  return {FileLetter(from.X()), RankDigit(from.Y())};
}

}  // namespace

std::string ShortAlgebraic(const BoardState& board, const clsMove& move) {
  const BoardPoint from = move.CurPos, to = move.NewPos;
  if (!IsSquare(from.X(), from.Y()) || !IsSquare(to.X(), to.Y())) return "";
  const std::int32_t code = board.at(from);
  if (code <= 0) return "";
  const auto kind = static_cast<ChessPieceType>(TypeOf(code));
  const std::int32_t side = SideOf(code);
  const bool capture = board.at(to) > 0;

  std::string text;
  if (kind == ChessPieceType::Pawn) {
    if (capture) text += FileLetter(from.X());
  } else {
    text += kLetters[static_cast<int>(kind)];
    text += Disambiguation(board, from, to, code);
  }
  if (capture) text += 'x';
  text += FileLetter(to.X());
  text += RankDigit(to.Y());

  BoardState after = board;
  after.at(from) = BoardState::Empty;
  after.at(to) = code;
  const int lastRank = side == White ? 8 : 1;
  if (kind == ChessPieceType::Pawn && to.Y() == lastRank) {
    // A king, a pawn or no kind at all in PromoteTo falls back to the queen.
    const ChessPieceType promoted = IsPromotion(move.PromoteTo) ? move.PromoteTo : ChessPieceType::Queen;
    text += '=';
    text += kLetters[static_cast<int>(promoted)];
    // The new piece must stand on the copy before the check test below, or a check given by the
    // promoted piece would be missed.
    after.at(to) = PieceCode(promoted, side);
  }

  const ChessSide other = side == White ? Black : White;
  if (clsKing::IsChecked(after, other)) text += clsChessRules::LegalMoveAvaiable(after, other) ? '+' : '#';
  return text;
}

}  // namespace Chess_Usercontrol
