/*
 * Writes positions as FEN text and reads piece placements back into a board. Both directions go
 * from rank 8 down and from file a to h, and share one letter table, where a letter's index plus
 * one is the piece kind. SetPiecePlacement changes the board in place, so a throw midway leaves
 * the earlier ranks already overwritten.
 */
#include "rules/fen.h"

#include <stdexcept>
#include <vector>

#include "base/split_text.h"

namespace Chess_Usercontrol {

namespace {

constexpr char PieceLetters[] = "PBNRQK";

std::string CastlingField(const ControllerFields& game) {
  std::string field;
  if (game.KINGsideCastling) field += 'K';
  if (game.QUEENsideCastling) field += 'Q';
  if (game.kingsideCastling) field += 'k';
  if (game.queensideCastling) field += 'q';
  return field.empty() ? "-" : field;
}

std::string EnPassantField(BoardPoint p) {
  if (p.IsNone()) return "-";
  // The point (5, 3) becomes "e3".
  return std::string(1, static_cast<char>('a' + p.X() - 1)) + std::to_string(p.Y());
}

std::string SideField(const ControllerFields& game) { return game.isWhite == White ? "w" : "b"; }

}  // namespace

std::string clsFEN::GetPiecePlacementString(const BoardState& board) {
  std::string text;
  // Row 0 is the frame below rank 1: a framed board adds nothing for it.
  for (int y = 8; y >= 0; --y) {
    int empty = 0;
    // Writes the pending run of empty squares as one number and restarts it. It must run before
    // each piece and at the rank's end: a lone black king on file e gives "4", "k", "3".
    auto flush = [&] {
      if (empty > 0) text += std::to_string(empty);
      empty = 0;
    };
    for (int x = 1; x <= 8; ++x) {
      const std::int32_t v = board.at(x, y);
      if (v == 0) {
        ++empty;
        continue;
      }
      flush();
      const std::int32_t type = TypeOf(v);
      if (type < 1 || type > 6) continue;
      const char letter = PieceLetters[type - 1];
      text += SideOf(v) == Black ? static_cast<char>(letter - 'A' + 'a') : letter;
    }
    flush();
    if (y > 0) text += '/';
  }
  return text;
}

std::string clsFEN::GetFEN(const ControllerFields& game) {
  return GetPiecePlacementString(game._BoardState) + " " + SideField(game) + " " + CastlingField(game) + " - 0 1";
}

// Leaves out the move counters but keeps the en-passant square, so positions that differ only in
// that square give different texts.
std::string clsFEN::GetFENWithoutMoveNumber(const ControllerFields& game) {
  return GetPiecePlacementString(game._BoardState) + " " + SideField(game) + " " + CastlingField(game) + " " +
         EnPassantField(game._EnPassantPoint);
}

void clsFEN::SetPiecePlacement(BoardState& board, std::string_view placement) {
  const std::vector<std::string_view> ranks = SplitText(placement, '/');
  for (int i = 0; i < 8; ++i) {
    if (static_cast<std::size_t>(i) >= ranks.size()) throw std::out_of_range("placement has fewer than eight ranks");
    const int y = 8 - i;
    int x = 1;
    for (char c : ranks[i]) {
      if (c >= '0' && c <= '9') {
        // A digit empties its squares explicitly, because the board may still hold earlier pieces:
        // "3" at x = 1 clears 1 to 3 and goes on at 4.
        for (int d = 0; d < c - '0'; ++d) board.at(x + d, y) = 0;
        x += c - '0';
        continue;
      }
      const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
      const std::string_view letters(PieceLetters, 6);
      const std::size_t type = letters.find(upper);
      if (type != std::string_view::npos) {
        const std::int32_t side = (c == upper) ? White : Black;
        // Q has index 4, so a white queen is stored as (4 + 1) * 10 + 2 = 52.
        board.at(x, y) = static_cast<std::int32_t>(type + 1) * 10 + side;
      }
      ++x;
    }
  }
  // A rank one square too long writes over the frame at x = 9, which this restores; x = 10 already
  // throws in the checked access.
  board.WriteFrame();
}

void clsFEN::SetFEN(ControllerFields& game, std::string_view) {
  std::string fen = GetFEN(game);
  const std::size_t first = fen.find_first_not_of(" \t\r\n");
  const std::size_t last = fen.find_last_not_of(" \t\r\n");
  fen = first == std::string::npos ? std::string() : fen.substr(first, last - first + 1);
  const std::vector<std::string_view> fields = SplitText(fen, ' ');
  if (fields.size() == 1) {
    SetPiecePlacement(game._BoardState, fields[0]);
    return;
  }
  if (fields.size() < 4) throw std::out_of_range("position text has two or three fields");
  SetPiecePlacement(game._BoardState, fields[0]);
  // All four rights are cleared first because the loop below only switches them on; a "-" field
  // therefore leaves none.
  game.KINGsideCastling = game.QUEENsideCastling = game.kingsideCastling = game.queensideCastling = false;
  game.isWhite = (fields[1] == "w" || fields[1] == "W") ? White : Black;
  if (fields[2] != "-") {
    for (char c : fields[2]) {
      switch (c) {
        case 'K': game.KINGsideCastling = true; break;
        case 'Q': game.QUEENsideCastling = true; break;
        case 'k': game.kingsideCastling = true; break;
        case 'q': game.queensideCastling = true; break;
        default: break;
      }
    }
  }
  game._EnPassantPoint = {};
}

}  // namespace Chess_Usercontrol
