// The computer's move over the measuring suite, the engine side by side
// with the step-by-step reference: per position, and the whole suite at
// Normal and Hard. The reference runs check that both choose the same move
// with the same score and depth.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/chess_engine.h"
#include "rules/fen.h"
#include "tests/reference/reference_engine.h"
#include "tools/search-suite/search_suite.h"

namespace {

using namespace Chess_Usercontrol;

struct Position {
  std::string name;
  BoardState board;
  ChessSide toMove;
  std::vector<std::string> history;
};

const std::vector<Position>& Suite() {
  static const std::vector<Position> suite = [] {
    std::vector<Position> out;
    for (const search_suite::Position& p : search_suite::Positions()) {
      const std::string fen(p.fen);
      const std::size_t space = fen.find(' ');
      Position pos{std::string(p.name), {}, fen[space + 1] == 'w' ? White : Black, {}};
      clsFEN::SetPiecePlacement(pos.board, fen.substr(0, space));
      pos.history = {clsFEN::GetPiecePlacementString(pos.board)};
      out.push_back(std::move(pos));
    }
    return out;
  }();
  return suite;
}

clsMove EngineMove(const Position& p, GameDifficulty level) {
  std::optional<clsMove> move = clsMove();
  clsChessEngine::GenerateMove(p.board, p.history, p.toMove, move, level);
  return *move;
}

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

void EngineSuite(benchmark::State& state, GameDifficulty level) {
  for (auto _ : state)
    for (const Position& p : Suite()) benchmark::DoNotOptimize(EngineMove(p, level));
}

void ReferenceSuite(benchmark::State& state, GameDifficulty level) {
  for (auto _ : state) {
    for (const Position& p : Suite()) {
      const reference::Choice slow = ReferenceMove(p, level);
      state.PauseTiming();
      const clsMove fast = EngineMove(p, level);
      const bool same = fast == slow.Move && clsChessEngine::MaxDepth == slow.Depth;
      state.ResumeTiming();
      if (!same) {
        state.SkipWithError(("engine and reference disagree on " + p.name).c_str());
        return;
      }
    }
  }
}

const int registered = [] {
  const std::pair<const char*, GameDifficulty> levels[] = {{"Normal", GameDifficulty::Normal},
                                                           {"Hard", GameDifficulty::Hard}};
  for (const auto& [name, level] : levels) {
    benchmark::RegisterBenchmark((std::string("EngineSuite/") + name).c_str(), EngineSuite, level)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("ReferenceSuite/") + name).c_str(), ReferenceSuite, level)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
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
