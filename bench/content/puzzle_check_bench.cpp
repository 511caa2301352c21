// The game's wrong-move check over the shipped ladder: every move the player
// can make at each turn of every puzzle's winning line, both ways round,
// judged on a fresh table as the game judges it on its worker. The counters
// give the median (of all, and of the checks that search) and the slowest.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "tools/content/puzzle_checks.h"

namespace {

const std::vector<chess_content::PuzzleCheck>& ShippedChecks() {
  static const std::vector<chess_content::PuzzleCheck> checks = [] {
    std::ifstream in(CHESS_ASSETS_DIR "/level.txt");
    std::vector<std::string> records;
    for (std::string line; std::getline(in, line);) records.push_back(line);
    return chess_content::LadderChecks(records);
  }();
  return checks;
}

void WrongMoveCheck(benchmark::State& state) {
  const std::vector<chess_content::PuzzleCheck>& checks = ShippedChecks();
  chess_content::CheckTimes times;
  for (auto _ : state) times = chess_content::TimeChecks(checks);
  state.counters["checks"] = static_cast<double>(times.checks);
  state.counters["median_ms"] = 1e3 * times.medianSeconds;
  state.counters["searching_median_ms"] = 1e3 * times.searchedMedianSeconds;
  state.counters["slowest_ms"] = 1e3 * times.slowestSeconds;
}

// Each iteration goes once through every check of the ladder.
BENCHMARK(WrongMoveCheck)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
