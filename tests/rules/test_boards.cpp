/*
 * Builds boards for the rules' tests in two ways: straight from a FEN placement, or by moving
 * letters on a plain 8x8 grid that records its placement text after each move. The grid checks no
 * rules, so callers must write sensible moves.
 */
#include "tests/rules/test_boards.h"

#include "rules/fen.h"

namespace Chess_Usercontrol::testing {

BoardState Board(std::string_view placement) {
  BoardState board;
  clsFEN::SetPiecePlacement(board, placement);
  return board;
}

BoardState EmptyBoard() { return Board("8/8/8/8/8/8/8/8"); }

// The ninth character of each rank is skipped: e1 is read from index 7 * 9 + 4 = 67. The start is
// recorded too, so n moves leave n + 1 entries.
Played::Played(const char* ranks) {
  for (int r = 0; r < 8; ++r)
    for (int f = 0; f < 8; ++f) squares_[r][f] = ranks[r * 9 + f];
  history_.push_back(Placement());
}

Played& Played::Move(const std::string& move) {
  char& from = At(move.substr(0, 2));
  char& to = At(move.substr(2, 2));
  to = move.size() > 4 ? move[4] : from;
  from = '.';
  history_.push_back(Placement());
  return *this;
}

Played& Played::Shuffle(int times) {
  for (int i = 0; i < times; ++i) Move("g1f3").Move("g8f6").Move("f3g1").Move("f6g8");
  return *this;
}

// Drops the final "/" that the history format adds, leaving a standard placement.
BoardState Played::Now() const {
  const std::string& placement = history_.back();
  return Board(std::string_view(placement).substr(0, placement.size() - 1));
}

char& Played::At(const std::string& square) { return squares_['8' - square[1]][square[0] - 'a']; }

std::string Played::Placement() const {
  std::string text;
  for (const auto& rank : squares_) {
    int empty = 0;
    for (char c : rank) {
      if (c == '.') {
        ++empty;
        continue;
      }
      if (empty) text += std::to_string(empty);
      empty = 0;
      text += c;
    }
    if (empty) text += std::to_string(empty);
    text += '/';
  }
  return text;
}

}  // namespace Chess_Usercontrol::testing
