#pragma once
// The engine's source of chance (Easy's random move, the book draw). The
// game plugs in the platform's uniform source; tests and tools seed their
// own.

#include <cstdint>
#include <functional>

namespace Chess_Usercontrol {

// A whole number drawn uniformly from 0 ... count - 1, for count >= 1.
using RandomSource = std::function<std::int32_t(std::int32_t count)>;

// A std::mt19937 with the given seed behind a RandomSource.
RandomSource SeededRandom(std::uint32_t seed);

}  // namespace Chess_Usercontrol
