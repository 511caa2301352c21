// The computer's move over the measuring suites, the engine side by side
// with the step-by-step reference: per position, and the whole suite at
// Normal and Hard. The reference runs check that both choose the same move
// with the same score and depth.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "engine/chess_engine.h"
#include "engine/move_choice.h"
#include "rules/fen.h"
#include "tests/reference/reference_engine.h"
#include "tools/search-suite/search_suite.h"

namespace {

using namespace Chess_Usercontrol;

// Registers its benchmarks while the program's globals are being initialised, so main finds them
// ready to run. The suites are turned from FEN text into Position records once, on first use, and
// the benchmarks hold pointers to those records. Engine runs go through EngineMove or, with a
// thread count, through ChooseMove; reference runs go through ReferenceMove. The comparing
// benchmarks stop with an error at the first position where the answers differ, and read the
// engine's depth from clsChessEngine::MaxDepth straight after its search.
struct Position {
  std::string name;
  std::string hard;  // the reference's answer as the suite records it
  BoardState board;
  ChessSide toMove;
  std::vector<std::string> history;
};

// Each FEN needs a space after the placement, with the side's letter next to it: in
// "8/8/8/8/8/8/8/8 w - -" the 'w' gives White, and any other letter gives Black. The later fields
// are not read.
std::vector<Position> Read(std::span<const search_suite::Position> positions) {
  std::vector<Position> out;
  for (const search_suite::Position& p : positions) {
      const std::string fen(p.fen);
      const std::size_t space = fen.find(' ');
      Position pos{std::string(p.name), std::string(p.hard), {}, fen[space + 1] == 'w' ? White : Black, {}};
      clsFEN::SetPiecePlacement(pos.board, fen.substr(0, space));
    // The placement is written back from the board, not cut from the FEN, so the history has the
    // spelling GetPiecePlacementString gives. It holds this one position, with no earlier ones.
    pos.history = {clsFEN::GetPiecePlacementString(pos.board)};
    out.push_back(std::move(pos));
  }
  return out;
}

// Kept in a static that is never changed after it is filled, so the addresses of the vector and
// its elements, handed out at registration, stay valid for the whole run.
const std::vector<Position>& Suite() {
  static const std::vector<Position> suite = Read(search_suite::Positions());
  return suite;
}

const std::vector<Position>& Wide() {
  static const std::vector<Position> suite = Read(search_suite::WidePositions());
  return suite;
}

// Hard on `threads` threads, through the move choice itself.
void EngineThreads(benchmark::State& state, const std::vector<Position>* suite, int threads) {
  for (auto _ : state)
    for (const Position& p : *suite)
      benchmark::DoNotOptimize(ChooseMove(p.board, p.history, p.toMove, GameDifficulty::Hard, BoardPoint(), nullptr, threads));
}

// Returns only the move. The depth is left in clsChessEngine::MaxDepth, so a caller that compares
// depths must read it before the next engine search.
clsMove EngineMove(const Position& p, GameDifficulty level) {
  std::optional<clsMove> move = clsMove();
  clsChessEngine::GenerateMove(p.board, p.history, p.toMove, move, level);
  return *move;
}

// Takes a new EngineState for each call, so no position starts with state left by the one before.
reference::Choice ReferenceMove(const Position& p, GameDifficulty level) {
  reference::EngineState state;
  return reference::GenerateMove(state, p.board, p.history, p.toMove, level);
}

void EngineOne(benchmark::State& state, const Position* p, GameDifficulty level) {
  for (auto _ : state) benchmark::DoNotOptimize(EngineMove(*p, level));
}

void ReferenceOne(benchmark::State& state, const Position* p, GameDifficulty level) {
  for (auto _ : state) benchmark::DoNotOptimize(ReferenceMove(*p, level));
}

void EngineSuite(benchmark::State& state, const std::vector<Position>* suite, GameDifficulty level) {
  for (auto _ : state)
    for (const Position& p : *suite) benchmark::DoNotOptimize(EngineMove(p, level));
}

void ReferenceSuite(benchmark::State& state, GameDifficulty level) {
  for (auto _ : state) {
    for (const Position& p : Suite()) {
      const reference::Choice slow = ReferenceMove(p, level);
      // Only the reference is timed here: the engine's search and the comparison run with the
      // clock stopped.
      state.PauseTiming();
      const clsMove fast = EngineMove(p, level);
      const bool same = fast == slow.Move && clsChessEngine::MaxDepth == slow.Depth;
      state.ResumeTiming();
      if (!same) {
        state.SkipWithError(("engine and reference disagree on " + p.name).c_str());
        // SkipWithError only marks the run as failed; the return is what ends it.
        return;
      }
    }
  }
}

// The processor time of the calling thread: one core's work, whatever else
// the machine runs meanwhile.
double ThreadMilliseconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Takes a copy, so sorting leaves the caller's order alone. Five runs give v[2]; the four values
// 1, 2, 4, 9 give (2 + 4) / 2 = 3; an empty list gives 0.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Every position of a suite at Hard: the reference once, the engine five
// times (its median run counts), the answers compared with each other and
// with the answer the suite records (which the engine tests check). Times
// are the thread's processor time. The counters give
// the slowest and the median engine move and the ratios of the times.
void SideBySide(benchmark::State& state, const std::vector<Position>* suite) {
  for (auto _ : state) {
    // The vector named reference does not get in the way of reference::Choice below: before "::"
    // the language looks only for namespaces and types.
    std::vector<double> engine, reference, ratio;
    for (const Position& p : *suite) {
      double start = ThreadMilliseconds();
      const reference::Choice slow = ReferenceMove(p, GameDifficulty::Hard);
      const double slowMs = ThreadMilliseconds() - start;
      std::vector<double> runs;
      clsMove fast;
      for (int run = 0; run < 5; ++run) {
        start = ThreadMilliseconds();
        fast = EngineMove(p, GameDifficulty::Hard);
        runs.push_back(ThreadMilliseconds() - start);
      }
      // After the five runs, fast and MaxDepth both belong to the last one, so that is the run
      // compared.
      if (!(fast == slow.Move && clsChessEngine::MaxDepth == slow.Depth)) {
        state.SkipWithError(("engine and reference disagree on " + p.name).c_str());
        return;
      }
      // Has to match, character for character, the "MOVE SCORE DEPTH" text that make_search_suite
      // prints, or "none" for a blank move.
      const std::string answer = slow.Move.IsBlank() ? "none"
                                                     : slow.Move.ToString() + " " + std::to_string(slow.Move.Score) +
                                                           " " + std::to_string(slow.Depth);
      if (answer != p.hard) {
        state.SkipWithError(("the suite records another answer than the reference's on " + p.name).c_str());
        return;
      }
      const double fastMs = Median(runs);
      engine.push_back(fastMs);
      reference.push_back(slowMs);
      // Above 1 means the engine was faster: 120 ms against 4 ms gives 30.
      ratio.push_back(slowMs / fastMs);
      std::fprintf(stderr, "%-28s %-8s %6d %d %9.3f ms %9.1f ms %7.1fx\n", p.name.c_str(), slow.Move.ToString().c_str(),
                   slow.Move.Score, slow.Depth, fastMs, slowMs, slowMs / fastMs);
    }
    // The suite must hold at least one position, since max_element and min_element are
    // dereferenced without a check.
    state.counters["engine_max_ms"] = *std::max_element(engine.begin(), engine.end());
    state.counters["engine_median_ms"] = Median(engine);
    state.counters["reference_max_ms"] = *std::max_element(reference.begin(), reference.end());
    state.counters["reference_median_ms"] = Median(reference);
    // The median of the positions' own ratios, not the ratio of the two medians. Engine times 1,
    // 2, 10 and reference times 30, 20, 50 give ratios 30, 10, 5 and so 10 here, while the medians
    // would give 30 / 2 = 15.
    state.counters["ratio_median"] = Median(ratio);
    state.counters["ratio_min"] = *std::min_element(ratio.begin(), ratio.end());
    state.counters["ratio_max"] = *std::max_element(ratio.begin(), ratio.end());
  }
}

// The value is unused; the initialiser is there for its side effect of registering before main
// starts.
const int registered = [] {
  benchmark::RegisterBenchmark("SideBySide/Suite/Hard", SideBySide, &Suite())->Unit(benchmark::kMillisecond)->Iterations(1);
  benchmark::RegisterBenchmark("SideBySide/Wide/Hard", SideBySide, &Wide())->Unit(benchmark::kMillisecond)->Iterations(1);
  benchmark::RegisterBenchmark("EngineWide/Hard", EngineSuite, &Wide(), GameDifficulty::Hard)->Unit(benchmark::kMillisecond);
  // Measured by wall clock, because the processor time of the calling thread would leave out what
  // the other threads do.
  for (int threads : {1, 2, 4}) {
    const std::string n = "/threads:" + std::to_string(threads);
    benchmark::RegisterBenchmark(("EngineSuite/Hard" + n).c_str(), EngineThreads, &Suite(), threads)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("EngineWide/Hard" + n).c_str(), EngineThreads, &Wide(), threads)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  const std::pair<const char*, GameDifficulty> levels[] = {{"Normal", GameDifficulty::Normal},
                                                           {"Hard", GameDifficulty::Hard}};
  for (const auto& [name, level] : levels) {
    benchmark::RegisterBenchmark((std::string("EngineSuite/") + name).c_str(), EngineSuite, &Suite(), level)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("ReferenceSuite/") + name).c_str(), ReferenceSuite, level)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  // Taken by reference, so &p is the address of the suite's own element and outlives this loop.
  for (const Position& p : Suite()) {
    benchmark::RegisterBenchmark(("Engine/" + p.name + "/Hard").c_str(), EngineOne, &p, GameDifficulty::Hard)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Reference/" + p.name + "/Hard").c_str(), ReferenceOne, &p,
                                 GameDifficulty::Hard)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
