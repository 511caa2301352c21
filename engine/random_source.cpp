#include "engine/random_source.h"

#include <memory>
#include <random>

namespace Chess_Usercontrol {

// Drawn by rejection from the raw 32-bit output rather than with
// uniform_int_distribution, whose results differ between standard
// libraries: a seed gives the same moves on every build.
RandomSource SeededRandom(std::uint32_t seed) {
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine](std::int32_t count) {
    if (count <= 1) return std::int32_t{0};
    const std::uint64_t span = static_cast<std::uint64_t>(count);
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t r;
    do r = (*engine)();
    while (r >= limit);
    return static_cast<std::int32_t>(r % span);
  };
}

}  // namespace Chess_Usercontrol
