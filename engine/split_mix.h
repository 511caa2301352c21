#pragma once
// splitmix64: a small random number source that gives the same numbers on
// every platform for the same seed, so that the content tools reproduce
// their files exactly and the mate search's position keys never change.

#include <cstdint>

namespace Chess_Usercontrol {

class SplitMix {
 public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform enough in 0 ... n - 1 (n > 0) for choosing among a few moves.
  std::uint64_t Below(std::uint64_t n) { return Next() % n; }
  bool Chance(double p) { return static_cast<double>(Next() >> 11) * 0x1.0p-53 < p; }

 private:
  std::uint64_t state_;
};

}  // namespace Chess_Usercontrol
