#pragma once
// A uniform random integer source; seeded, it repeats its sequence.

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

namespace platform {

class RandomSource {
 public:
  explicit RandomSource(uint32_t seed = std::random_device{}()) : engine_(seed) {}
  void Seed(uint32_t seed) { engine_.seed(seed); }

  // The whole state as text, and taking it back: a restored source goes on
  // with the very sequence the saved one would have drawn.
  std::string State() const {
    std::ostringstream out;
    out << engine_;
    return out.str();
  }
  bool Restore(std::string_view state) {
    std::istringstream in{std::string(state)};
    std::mt19937 restored;
    in >> restored;
    if (in.fail()) return false;
    in >> std::ws;
    if (!in.eof()) return false;
    engine_ = restored;
    return true;
  }

  // A whole number in [low, high); `low` when the range is empty.
  int Range(int low, int high) {
    if (high <= low) return low;
    // Drawn by hand rather than with uniform_int_distribution, whose
    // results differ between standard libraries.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low);
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do r = engine_();
    while (r >= limit);
    return static_cast<int>(low + static_cast<int64_t>(r % span));
  }

 private:
  std::mt19937 engine_;
};

}  // namespace platform
