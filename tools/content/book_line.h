#pragma once
// One entry of the opening book: the key exactly as the book-key writer
// makes it (placement with its final "/", side letter, castling field,
// en-passant "-"), then side 2's replies as coordinate texts, all separated
// by single spaces. The game draws any field of the line at random and plays
// a drawn reply without testing it, so every reply must be legal.

#include <string>
#include <string_view>
#include <vector>

#include "engine/mate_search.h"
#include "rules/controller_fields.h"

namespace chess_content {

struct BookLine {
  std::string key;
  std::vector<std::string> replies;
};

struct BookLineReading {
  BookLine line;
  Chess_Usercontrol::ControllerFields position;
  std::string problem;  // empty when the line is a sound entry
};

BookLineReading ReadBookLine(std::string_view text);

// The book key of a position, as the game makes it for the side letter and
// castling flags in `position`.
std::string BookKey(const Chess_Usercontrol::ControllerFields& position);

std::string WriteBookLine(const BookLine& line);

}  // namespace chess_content
