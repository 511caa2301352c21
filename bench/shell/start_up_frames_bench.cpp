// Frames of the start-up screens as the headless driver runs them: no
// drawing, a fixed frame duration, the bar running and the main set loaded
// when it is full (then the start-up set again).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_controllers.h"
#include "platform/runtime.h"
#include "silent_backend.h"

namespace {

void StartUpFrames(benchmark::State& state) {
  bench::SilentBackend backend;
  platform::Registry registry;
  app::RegisterGameControllers(registry);
  // No data folder: the store stays in memory, so the figure is the frame's own cost.
  platform::Runtime runtime(backend, registry, {CHESS_ASSETS_DIR, {}, true});
  runtime.Prefs().SetInt("firstTime", 1);
  runtime.LoadScreenSet(0);
  const platform::InputFrame none;
  for (auto _ : state) {
    runtime.RunFrame(1.0f / 60, none);
    if (runtime.CurrentScreenSet() == 1) runtime.LoadScreenSet(0);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StartUpFrames);

// The frames of one screen set without loads: the bar held before it runs.
void ConsentPanelFrames(benchmark::State& state) {
  bench::SilentBackend backend;
  platform::Registry registry;
  app::RegisterGameControllers(registry);
  platform::Runtime runtime(backend, registry, {CHESS_ASSETS_DIR, {}, true});
  runtime.LoadScreenSet(0);
  const platform::InputFrame none;
  for (auto _ : state) runtime.RunFrame(1.0f / 60, none);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ConsentPanelFrames);

}  // namespace

BENCHMARK_MAIN();
