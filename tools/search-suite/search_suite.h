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
};

std::span<const Position> Positions();

}  // namespace search_suite
