// The cost of judging a puzzle: both mate searches, from an empty table.

#include <benchmark/benchmark.h>

#include "rules/fen.h"
#include "tools/content/puzzle_rules.h"

namespace {

using namespace Chess_Usercontrol;

// Judges one position per iteration; the board is set up once, outside the timed loop.
void JudgeOne(benchmark::State& state, const char* placement) {
  BoardState board;
  clsFEN::SetPiecePlacement(board, placement);
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    // Built anew in each iteration, so no judgement profits from what an earlier one stored; its
    // construction is timed too.
    MateSearch search(16);
    benchmark::DoNotOptimize(chess_content::JudgePuzzle(search, board));
    nodes += search.Nodes();
  }
  // The same total is reported twice: divided by the iterations, and by the time taken.
  state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(JudgeOne, MateIn1, "8/5ppp/2k5/1p6/1K3P2/7r/r7/8");
BENCHMARK_CAPTURE(JudgeOne, MateIn3, "8/8/6pp/1b6/5k2/5P2/r6P/7K");
BENCHMARK_CAPTURE(JudgeOne, MateIn4, "8/8/4kb2/3q4/6p1/8/4K3/8");

}  // namespace
