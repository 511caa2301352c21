// Frames of a start-up-like screen set (a consent panel with two buttons, a
// loading bar filled by a per-frame step, a few labels), run headless as
// the script driver runs them, and the cost of laying them out for a
// screenshot.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/disk_sync.h"
#include "platform/files.h"
#include "platform/runtime.h"

namespace platform {
namespace {

class Bar : public Controller {
 public:
  ProgressBar* slider = nullptr;
  float maxTime = 1e9f;
  float currentTime = 0;
  void OnFrame() override {
    currentTime += Rt().Time().DeltaTime();
    slider->value = currentTime / maxTime;
  }
  void Answer(bool) {}
};

// Stores a star for each of `count` level buttons in its per-frame step;
// `eachAtOnce` writes the store after every change, as it once was.
class Stars : public Controller {
 public:
  int count = 20;
  bool eachAtOnce = false;
  int round = 0;
  void OnFrame() override {
    ++round;
    for (int i = 0; i < count; ++i) {
      Rt().Prefs().SetInt("star" + std::to_string(i), round);
      if (eachAtOnce) Rt().Prefs().Flush();
    }
  }
};

class NullBackend : public Backend {
 public:
  InputFrame PollInput() override { return {}; }
  void Present(const DrawList&) override {}
  bool SaveScreenshot(const DrawList&, const std::string&, std::string&) override { return true; }
  int LoadSound(const std::string&, std::string&) override { return 0; }
  void PlaySound(int, bool) override {}
  void StopSound(int) override {}
  bool OpenUrl(const std::string&, std::string&) override { return true; }
};

constexpr const char* kSet = R"({"objects": [
  {"name": "Canvas", "size": [720, 1280], "picture": {"color": [0.1, 0.1, 0.2]},
   "controllers": [{"type": "Bar", "settings": {"slider": "Canvas/Loading/Bar"}}],
   "children": [
    {"name": "Title", "position": [0, -400], "size": [600, 100], "text": {"text": "Chess Puzzles", "size": 64}},
    {"name": "Loading", "position": [0, 400], "size": [600, 60], "children": [
      {"name": "Bar", "size": [600, 40], "bar": {"value": 0}},
      {"name": "Label", "position": [0, 50], "size": [600, 40], "text": {"text": "Loading..."}}]},
    {"name": "Consent", "panel": {"opacity": 1}, "size": [720, 1280], "picture": {"color": [0, 0, 0, 0.6]},
     "children": [
      {"name": "Box", "size": [600, 500], "picture": {"color": [1, 1, 1]}, "children": [
        {"name": "Question", "position": [0, -120], "size": [560, 200], "text": {"text": "Personalised adverts?"}},
        {"name": "Yes", "position": [-140, 150], "size": [240, 90], "picture": {"color": [0.2, 0.6, 0.2]},
         "button": {"on_press": {"object": "Canvas", "handler": "Answer", "arg": true}},
         "children": [{"name": "Text", "size": [240, 90], "text": {"text": "Yes"}}]},
        {"name": "No", "position": [140, 150], "size": [240, 90], "picture": {"color": [0.6, 0.2, 0.2]},
         "button": {"on_press": {"object": "Canvas", "handler": "Answer", "arg": false}},
         "children": [{"name": "Text", "size": [240, 90], "text": {"text": "No"}}]}]}]}
  ]}
]})";

// A map-like set: 300 buttons, each with a label, bound to the set's controller.
std::string MapSet() {
  std::string buttons;
  for (int i = 0; i < 300; ++i)
    buttons += std::string(i ? "," : "") + R"({"name": "Level)" + std::to_string(i) + R"(", "position": [)" +
               std::to_string(i % 5 * 120 - 240) + ", " + std::to_string(i / 5 % 10 * 110 - 500) +
               R"(], "size": [100, 100], "picture": {"color": [0.3, 0.3, 0.8]},
                 "button": {"on_press": {"object": "Map", "handler": "Answer", "arg": true}},
                 "children": [{"name": "Number", "size": [100, 100], "text": {"text": ")" +
               std::to_string(i + 1) + R"("}}]})";
  return R"({"objects": [{"name": "Map", "size": [720, 1280], "controllers": [{"type": "Bar",
      "settings": {"slider": "Map/Progress"}}], "children": [{"name": "Progress", "bar": {}},)" +
         buttons + "]}]}";
}

class StartupScreen {
 public:
  explicit StartupScreen(bool withData = false) {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() / ("platform-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(root_ / "screens");
    std::ofstream(root_ / "screens" / "set0.json") << kSet;
    std::ofstream(root_ / "screens" / "set1.json") << MapSet();
    std::ofstream(root_ / "screens" / "set2.json") << R"({"objects": [{"name": "Page", "controllers": [{"type": "Stars"}]}]})";
    registry_.Add<Bar>("Bar").Setting("slider", &Bar::slider).Handler("Answer", &Bar::Answer);
    registry_.Add<Stars>("Stars");
    runtime_ = std::make_unique<Runtime>(backend_, registry_,
                                         RuntimeOptions{root_, withData ? root_ / "data" : std::filesystem::path(), true});
    runtime_->LoadScreenSet(0);
  }
  ~StartupScreen() {
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  Runtime& runtime() { return *runtime_; }

 private:
  std::filesystem::path root_;
  NullBackend backend_;
  Registry registry_;
  std::unique_ptr<Runtime> runtime_;
};

void BM_HeadlessFrame(benchmark::State& state) {
  StartupScreen screen;
  const InputFrame none;
  for (auto _ : state) screen.runtime().RunFrame(1.0f / 60, none);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame);

void BM_FrameWithTap(benchmark::State& state) {
  StartupScreen screen;
  InputFrame down, up;
  down.touches.push_back({0, TouchPhase::Began, 220, 790});
  up.touches.push_back({0, TouchPhase::Ended, 220, 790});
  bool pressing = false;
  for (auto _ : state) screen.runtime().RunFrame(1.0f / 60, (pressing = !pressing) ? down : up);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameWithTap);

void BM_Draw(benchmark::State& state) {
  StartupScreen screen;
  for (auto _ : state) benchmark::DoNotOptimize(screen.runtime().Draw());
}
BENCHMARK(BM_Draw);

// Resident memory of this process, in kB (Linux).
double ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4;
}

// Start-up screen → map of 300 buttons → start-up screen ...: what stays
// allocated grows with the rounds unless dropped sets are freed.
void BM_LoadRounds(benchmark::State& state) {
  StartupScreen screen;
  Runtime& rt = screen.runtime();
  long round = 0;
  double afterHundred = 0;
  long objectsAfterHundred = 0;
  for (auto _ : state) {
    rt.LoadScreenSet(++round % 2);
    rt.RunFrame(1.0f / 60, {});
    if (round == 100) {
      afterHundred = ResidentKilobytes();
      objectsAfterHundred = ScreenObject::Instances();
    }
  }
  state.counters["rss_kB"] = ResidentKilobytes();
  state.counters["rss_growth_after_100_kB"] = ResidentKilobytes() - afterHundred;
  state.counters["objects"] = static_cast<double>(ScreenObject::Instances());
  state.counters["objects_growth_after_100"] = static_cast<double>(ScreenObject::Instances() - objectsAfterHundred);
}
BENCHMARK(BM_LoadRounds)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// A frame in which 20 level buttons store their stars, on the disk under
// TMPDIR with every write synced as the game does: written once at the
// frame's end (0), or after each change (1).
void BM_PreferenceBurst(benchmark::State& state) {
  SetSyncToDisk(app::SyncToDisk);
  StartupScreen screen(true);
  Runtime& rt = screen.runtime();
  rt.LoadScreenSet(2);
  rt.Find("Page")->Get<Stars>()->eachAtOnce = state.range(0) == 1;
  for (auto _ : state) rt.RunFrame(1.0f / 60, {});
  SetSyncToDisk(nullptr);
}
BENCHMARK(BM_PreferenceBurst)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace platform
