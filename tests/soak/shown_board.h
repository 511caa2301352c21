#pragma once
// What a dump of the game screen shows, read as a player would: the piece
// picture on each square and its target mark (a dot or a ring), the
// selection marker, which objects are shown; and the rules' own board that
// the game writes into its never-shown `BoardText`.

#include <array>
#include <set>
#include <string>

#include "platform/json.h"

namespace soak {

// Squares by file (0 = a) and rank (0 = rank 1): index file * 8 + rank.
constexpr int kSquares = 64;
std::string SquareName(int index);

struct ShownSquare {
  std::string picture;  // empty: nothing drawn
  std::string mark;     // the target mark's picture; empty: no mark
  float x = 0, y = 0;   // centre of the square
};

struct ShownScreen {
  std::array<ShownSquare, kSquares> squares;
  std::set<std::string> shown;  // names of the objects shown
  bool selecting = false;       // the selection marker is drawn
  float selectingX = 0, selectingY = 0;

  bool Shows(const std::string& name) const { return shown.count(name) > 0; }
  std::set<int> Marks() const;
};

// Reads a `dump -` line; throws Failure on a line that is not a dump.
ShownScreen ReadShown(const platform::json::Value& dump);

// The placement text and side to move of `BoardText`: "PLACEMENT b|w".
struct RulesBoard {
  std::array<char, kSquares> pieces{};  // FEN letters, '.' for empty
  char toMove = 'b';                    // b: side 1 (lower case), w: side 2
  std::string text;

  bool operator==(const RulesBoard& other) const { return pieces == other.pieces && toMove == other.toMove; }
};

// Throws Failure on a text that is not a placement and a side.
RulesBoard ReadRulesBoard(const std::string& text);

// The piece (a FEN letter, '.' for none) belongs to side 'b' (side 1,
// lower case) or 'w' (side 2, upper case).
bool IsSide(char piece, char side);

// The targets the rules give the piece on `square` (pseudo-legal, as the
// game marks them).
std::set<int> RulesTargets(const RulesBoard& board, int square);

// The picture's piece as a FEN letter of the side drawn in that colour:
// upper case for white pictures; 0 for a picture that is no piece.
char PictureLetter(const std::string& picture);

}  // namespace soak
