// Speed of the legal-move generator, measured by perft: the computer's
// search spends most of its time in the same legality test.

#include <benchmark/benchmark.h>

#include "rules/fen.h"
#include "rules/perft.h"

namespace {

using namespace Chess_Usercontrol;

BoardState Board(const char* placement) {
  BoardState b;
  clsFEN::SetPiecePlacement(b, placement);
  return b;
}

void BM_PerftStart(benchmark::State& state) {
  const BoardState start = Board("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
  const int depth = static_cast<int>(state.range(0));
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    nodes = Perft(start, White, depth);
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["leaves"] = static_cast<double>(nodes);
  state.counters["leaves/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PerftStart)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_PerftMiddlegame(benchmark::State& state) {
  const BoardState b = Board("rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R");
  for (auto _ : state) benchmark::DoNotOptimize(Perft(b, White, 4));
}
BENCHMARK(BM_PerftMiddlegame)->Unit(benchmark::kMillisecond);

}  // namespace
