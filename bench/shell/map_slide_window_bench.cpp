// map_slide_window_bench: the puzzle map paged in the game's window, 14
// pages forward and back by key, reporting how long the frames of the
// slides take (from the key's frame until the slide has ended) against the
// 60 frames a second of the window.
//   map_slide_window_bench [ROUNDS]
// Without a display, run it with SDL_VIDEODRIVER=offscreen or under xvfb-run.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_controllers.h"
#include "bench/window_bench.h"
#include "platform/runtime.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/map_controller.h"
#include "shell/my_scene_manager.h"

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
  auto backend = bench::OpenWindow("map_slide_window_bench", CHESS_ASSETS_DIR);
  if (!backend) return 1;
  const std::filesystem::path data = bench::FreshDataFolder("map_slide_window_bench");
  platform::Registry registry;
  app::RegisterGameControllers(registry);
  platform::Runtime runtime(*backend, registry, {CHESS_ASSETS_DIR, data, true});
  runtime.Prefs().SetInt("firstTime", 1);
  runtime.LoadScreenSet(1);
  auto frame = [&](const platform::InputFrame& input) {
    runtime.RunFrame(static_cast<float>(std::max(backend->LastFrameSeconds(), 1.0 / 60)), input);
    backend->Present(runtime.Draw());
    return backend->LastFrameSeconds();
  };
  const platform::InputFrame none;
  for (int i = 0; i < 30; ++i) frame(none);  // the menu, the textures in place
  runtime.Press(*runtime.Find("Puzzles"));
  for (int i = 0; i < 40; ++i) frame(none);

  shell::MapController& map = *shell::MySceneManager::instance->MapController;
  bench::Frames sliding;
  int slides = 0;
  for (int round = 0; round < rounds; ++round)
    for (const platform::Key key : {platform::Key::Left, platform::Key::Right})
      for (int page = 0; page < 14; ++page) {
        platform::InputFrame press;
        press.keysDown.push_back(key);
        sliding.Add(frame(press));
        while (map.isBlockClick) sliding.Add(frame(none));
        ++slides;
        for (int i = 0; i < 4; ++i) frame(none);
      }
  std::printf("map slides in the window: %d slides, %zu frames, median %.1f ms, slowest %.1f ms, %ld over 25 ms\n",
              slides, sliding.seconds.size(), sliding.Median() * 1000, sliding.Slowest() * 1000, sliding.Over(0.025));
  std::printf("%s\n", backend->FrameRateSummary().c_str());
  std::filesystem::remove_all(data);
  return 0;
}
