/*
 * Turns FEN text into a game state and refuses malformed text with a UsageError that says what is
 * wrong. ParseFen splits the text at white space and checks the placement before the rules code
 * receives it. Placement and side to move are required. A missing castling field counts as "-",
 * and the three fields after it are checked when present but do not enter the result.
 */
#include "tools/chess-cli/fen_input.h"

#include <sstream>
#include <string>
#include <vector>

#include "rules/fen.h"
#include "tools/chess-cli/cli.h"

namespace chess_cli {

using namespace Chess_Usercontrol;

namespace {

std::vector<std::string> Words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

void CheckPlacement(std::string_view placement) {
  // One slash after the last rank is accepted; dropping it keeps it from counting as a ninth,
  // empty rank.
  if (!placement.empty() && placement.back() == '/') placement.remove_suffix(1);
  std::vector<std::string_view> ranks;
  std::size_t start = 0;
  // Runs one step past the last character so that the end of the text closes the final rank.
  for (std::size_t i = 0; i <= placement.size(); ++i) {
    if (i == placement.size() || placement[i] == '/') {
      ranks.push_back(placement.substr(start, i - start));
      start = i + 1;
    }
  }
  if (ranks.size() != 8)
    throw UsageError("bad FEN: the placement has " + std::to_string(ranks.size()) + " ranks, not 8");
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    // Ranks are written from 8 down, so index 0 is rank 8 and index 7 is rank 1.
    const std::string rankName = "rank " + std::to_string(8 - i);
    int squares = 0;
    for (char c : ranks[i]) {
      if (c >= '1' && c <= '8') {
        // A digit stands for that many empty squares: "3p4" makes 3 + 1 + 4 = 8.
        squares += c - '0';
      } else if (std::string_view("pbnrqkPBNRQK").find(c) != std::string_view::npos) {
        ++squares;
      } else if (c >= '0' && c <= '9') {
        // Only '0' and '9' get this far, as 1 to 8 were taken above.
        throw UsageError("bad FEN: count '" + std::string(1, c) + "' in " + rankName + " is not 1 to 8");
      } else {
        throw UsageError("bad FEN: unknown piece letter '" + std::string(1, c) + "' in " + rankName);
      }
    }
    if (squares != 8)
      throw UsageError("bad FEN: " + rankName + " covers " + std::to_string(squares) + " squares, not 8");
  }
}

void ReadCastling(std::string_view field, ControllerFields& game) {
  // All four must start cleared, because the loop takes a set flag for a repeated letter.
  game.KINGsideCastling = game.QUEENsideCastling = game.kingsideCastling = game.queensideCastling = false;
  if (field == "-") return;
  for (char c : field) {
    bool* flag = c == 'K' ? &game.KINGsideCastling
                 : c == 'Q' ? &game.QUEENsideCastling
                 : c == 'k' ? &game.kingsideCastling
                 : c == 'q' ? &game.queensideCastling
                            : nullptr;
    // "KK" fails at its second letter; the order of the letters is free.
    if (!flag || *flag) throw UsageError("bad FEN: castling field '" + std::string(field) + "' is not '-' or KQkq");
    *flag = true;
  }
}

void CheckEnPassant(std::string_view field) {
  if (field == "-") return;
  if (field.size() != 2 || field[0] < 'a' || field[0] > 'h' || (field[1] != '3' && field[1] != '6'))
    throw UsageError("bad FEN: en-passant field '" + std::string(field) + "' is not '-' or a square on rank 3 or 6");
}

}  // namespace

ControllerFields ParseFen(std::string_view fen) {
  const std::vector<std::string> fields = Words(fen);
  if (fields.empty()) throw UsageError("missing FEN");
  if (fields.size() < 2) throw UsageError("bad FEN: the side to move ('w' or 'b') is missing");
  if (fields.size() > 6) throw UsageError("bad FEN: more than six fields");

  ControllerFields game;
  CheckPlacement(fields[0]);
  clsFEN::SetPiecePlacement(game._BoardState, fields[0]);

  if (fields[1] != "w" && fields[1] != "b")
    throw UsageError("bad FEN: side to move '" + fields[1] + "' is not 'w' or 'b'");
  game.isWhite = fields[1] == "w" ? White : Black;

  ReadCastling(fields.size() > 2 ? fields[2] : "-", game);
  if (fields.size() > 3) CheckEnPassant(fields[3]);
  // Called for the range check alone; the number is dropped.
  if (fields.size() > 4) ParseNumber(fields[4], 0, 1000000, "the halfmove clock");
  if (fields.size() > 5) ParseNumber(fields[5], 1, 1000000, "the move number");
  return game;
}

}  // namespace chess_cli
