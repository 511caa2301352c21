/*
 * Reads an opening-book line into a key, a position and replies, and writes one back. ReadBookLine
 * rebuilds the position from the first four fields, makes the key again from that position and
 * demands the same text, then holds each reply against the legal moves of side 2. The first
 * problem found ends the reading, so the position and replies are complete only when the problem
 * text is empty.
 */
#include "tools/content/book_line.h"

#include <algorithm>
#include <stdexcept>

#include "rules/cls_move.h"
#include "rules/fen.h"
#include "base/split_text.h"

namespace chess_content {

using namespace Chess_Usercontrol;

namespace {

// The move a field gives when the game draws it, as the book reader reads
// it; false when the reader gives no move (too short, or off the board).
bool ReadsAsMove(std::string_view field, clsMove& move) {
  // The length test comes first so that clsMove is never built from fewer than four characters.
  if (field.size() < 4) return false;
  move = clsMove(field);
  return IsSquare(move.CurPos.X(), move.CurPos.Y()) && IsSquare(move.NewPos.X(), move.NewPos.Y());
}

// Returns an empty string for a good reply. Otherwise it tells apart text that is no move, a legal
// move spelt differently, and a move that isn't legal.
std::string ReplyProblem(std::string_view reply, const BoardState& board) {
  const std::string quoted = "reply '" + std::string(reply) + "'";
  clsMove move;
  if (!ReadsAsMove(reply, move)) return quoted + " is not a move text";
  std::string canonical(reply);
  // Only this copy is lowered; the messages and the stored line keep the reply as written. The
  // lambda takes unsigned char because std::tolower is undefined for negative values.
  std::transform(canonical.begin(), canonical.end(), canonical.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const MateMove& legal : LegalMoves(board, White)) {
    if (legal.fromX != move.CurPos.X() || legal.fromY != move.CurPos.Y() || legal.toX != move.NewPos.X() ||
        legal.toY != move.NewPos.Y())
      continue;
    // The computer promotes to a queen whatever the text says; the text
    // must say so too.
    if (legal.promoteTo != ChessPieceType::Null && legal.promoteTo != ChessPieceType::Queen) continue;
    // Promotions to other pieces share the same two squares and were skipped above, so the text is
    // compared with the queen promotion or the plain move.
    if (canonical == legal.Text()) return {};
    return quoted + " should read '" + legal.Text() + "'";
  }
  return quoted + " is not a legal move of side 2";
}

}  // namespace

std::string BookKey(const ControllerFields& position) { return clsFEN::GetFENWithoutMoveNumber(position); }

std::string WriteBookLine(const BookLine& line) {
  std::string text = line.key;
  for (const std::string& r : line.replies) text += " " + r;
  return text;
}

BookLineReading ReadBookLine(std::string_view text) {
  BookLineReading r;
  const std::vector<std::string_view> f = SplitText(text, ' ');
  if (f.size() < 5) {
    r.problem = "fewer than the four key fields and one reply";
    return r;
  }
  // With empty fields refused, the fields are separated by single spaces, so WriteBookLine gives
  // an accepted line back unchanged.
  for (std::string_view field : f)
    if (field.empty()) {
      r.problem = "an empty field (two spaces in a row, or a space at an end)";
      return r;
    }
  r.line.key = std::string(f[0]) + " " + std::string(f[1]) + " " + std::string(f[2]) + " " + std::string(f[3]);
  ControllerFields& p = r.position;
  try {
    clsFEN::SetPiecePlacement(p._BoardState, f[0]);
  } catch (const std::out_of_range&) {
    r.problem = "the placement does not read";
    return r;
  }
  // This reading is lenient: a side letter other than "w" counts as Black, castling letters may
  // stand in any order, and the en-passant field isn't read at all. The key comparison below is
  // what makes it strict, so it must stay.
  p.isWhite = f[1] == "w" ? White : Black;
  p.KINGsideCastling = f[2].find('K') != std::string_view::npos;
  p.QUEENsideCastling = f[2].find('Q') != std::string_view::npos;
  p.kingsideCastling = f[2].find('k') != std::string_view::npos;
  p.queensideCastling = f[2].find('q') != std::string_view::npos;
  if (BookKey(p) != r.line.key) {
    r.problem = "the key is not written as the game writes it: '" + BookKey(p) + "'";
    return r;
  }
  clsMove drawn;
  if (ReadsAsMove(f[0], drawn)) {
    r.problem = "the placement itself reads as a move when drawn";
    return r;
  }
  for (std::size_t i = 4; i < f.size(); ++i) {
    // A good reply sets the problem back to empty. On a bad one, the replies accepted before it
    // remain in the line.
    r.problem = ReplyProblem(f[i], p._BoardState);
    if (!r.problem.empty()) return r;
    r.line.replies.emplace_back(f[i]);
  }
  return r;
}

}  // namespace chess_content
