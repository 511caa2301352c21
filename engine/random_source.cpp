#include "engine/random_source.h"

#include <memory>
#include <random>

namespace Chess_Usercontrol {

RandomSource SeededRandom(std::uint32_t seed) {
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine](std::int32_t count) {
    return std::uniform_int_distribution<std::int32_t>(0, count - 1)(*engine);
  };
}

}  // namespace Chess_Usercontrol
