#pragma once
// The fixed set of positions the engine is measured on: openings, sharp
// middlegames, endgames few enough in moves to be searched six plies deep
// at Normal, mates and promotions. chess-cli bench, the benchmarks and the
// engine tests all use it.

#include <span>
#include <string_view>

namespace search_suite {

struct Position {
  std::string_view name;
  std::string_view fen;  // standard FEN, upper case for side 2
  // The step-by-step reference's answer at Hard: "MOVE SCORE DEPTH", or
  // "none" when the side to move has no move.
  std::string_view hard;
};

std::span<const Position> Positions();

// A wider set of 120 positions from seeded games of the engine against
// itself with random moves mixed in (make-search-suite): openings, quiet and
// sharp middlegames, endgames and endings small enough that Normal searches
// them six plies deep. The benchmarks measure the slowest move on it.
std::span<const Position> WidePositions();

}  // namespace search_suite
