// A slide of the puzzle map as the window runs it: the frame of the key
// press (the incoming page set up: 20 buttons, their log lines and star
// flags) and the frames of the slide, each laid out for drawing. The
// counter "slowest_ms" is the slowest of those frames over the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/game_controllers.h"
#include "platform/runtime.h"
#include "silent_backend.h"

namespace {

// `onDisk`: the store and the log in a data folder, as in the window.
void MapSlide(benchmark::State& state, bool onDisk) {
  bench::SilentBackend backend;
  platform::Registry registry;
  app::RegisterGameControllers(registry);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "chess_map_slide_bench";
  std::filesystem::remove_all(data);
  {
    platform::Runtime runtime(backend, registry, {CHESS_ASSETS_DIR, onDisk ? data : std::filesystem::path{}, true});
    runtime.Prefs().SetInt("firstTime", 1);
    runtime.LoadScreenSet(0);
    const platform::InputFrame none;
    for (int i = 0; i < 200 && runtime.CurrentScreenSet() != 1; ++i) runtime.RunFrame(1.0f / 60, none);
    runtime.RunFrame(1.0f / 60, none);
    runtime.Press(*runtime.Find("Puzzles"));
    for (int i = 0; i < 40; ++i) runtime.RunFrame(1.0f / 60, none);
    double slowest = 0;
    bool left = true;
    for (auto _ : state) {
      platform::InputFrame key;
      key.keysDown.push_back(left ? platform::Key::Left : platform::Key::Right);
      left = !left;
      for (int frame = 0; frame < 8; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        runtime.RunFrame(1.0f / 60, frame == 0 ? key : none);
        benchmark::DoNotOptimize(runtime.Draw());
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      }
    }
    state.counters["slowest_ms"] = slowest;
    state.SetItemsProcessed(state.iterations());
  }
  std::filesystem::remove_all(data);
}
BENCHMARK_CAPTURE(MapSlide, in_memory, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapSlide, on_disk, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
