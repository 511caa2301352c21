// chess: the game in a window, or the headless driver that plays a script
// of steps without a display (see README.md).

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/disk_sync.h"
#include "app/game_controllers.h"
#ifdef __EMSCRIPTEN__
#include "app/browser_share.h"
#endif
#include "app/input_lines.h"
#include "app/options.h"
#include "app/window_frame.h"
#include "app/window_loop.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/script/script_runner.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_clipboard.h"

namespace {

constexpr int kEditorSet = 2;

int Fail(const std::string& message) {
  std::cerr << "chess: " << message << "\n";
  return 1;
}

int PlayScript(const app::Options& options, platform::Runtime& game, platform::sdl::SdlBackend& backend) {
  // Headless frames are not shown; in the window each is, at its steady rate.
  platform::script::ScriptRunner runner(game, backend, {1.0f / 60, !options.headless});
  const auto started = std::chrono::steady_clock::now();
  platform::script::RunResult result;
  if (options.script == "-" && options.headless) {
    // Nothing runs between lines, so the run is the same however they arrive.
    result = runner.Run(std::cin, "standard input");
  } else if (options.script == "-") {
    // The window goes on as it does without a script until the next line.
    app::InputLines lines(STDIN_FILENO, [&backend] { backend.Wake(); });
    float dt = 1.0f / 60;
    result = runner.Run(lines, "standard input", [&] { return app::RunWindowFrame(game, backend, dt); });
  } else {
    // The reader refuses a pipe or a device before opening it (either could
    // wait forever) and reports read errors rather than giving a short text.
    std::string text, error;
    if (!platform::ReadWholeFile(options.script, text, error)) return Fail("cannot read the script: " + error);
    result = runner.Run(text, options.script);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (options.headless) {
    char line[128];
    std::snprintf(line, sizeof line, "headless: %lld frames in %.3f s, %.0f frames/s", result.frames, seconds,
                  seconds > 0 ? double(result.frames) / seconds : 0.0);
    game.Log().Line(line);
  }
  if (!result.ok) return Fail(result.message);
  return 0;
}

int Run(const app::Options& options) {
  platform::SetSyncToDisk(app::SyncToDisk);
  const std::string assets = options.assetsDir.empty() ? CHESS_ASSETS_DIR : options.assetsDir;
  std::error_code ignored;
  if (!std::filesystem::is_directory(std::filesystem::path(assets) / "screens", ignored))
    return Fail("no screen descriptions under " + assets + "/screens (give the assets folder with --assets DIR)");
  const std::string data = options.dataDir.empty() ? app::DefaultDataDir() : options.dataDir;
  if (data.empty()) return Fail("no data folder: set HOME or XDG_DATA_HOME, or give --data-dir DIR");

  // The backend reports before the runtime (and its log) exists.
  platform::Runtime* runtime = nullptr;
  platform::sdl::BackendConfig config;
  config.assetsDir = assets;
  config.title = "Chess Puzzles";
  config.width = platform::kReferenceWidth;
  config.height = platform::kReferenceHeight;
  config.report = [&runtime](const std::string& line) {
    if (runtime)
      runtime->Log().Line(line);
    else
      std::cerr << "chess: " << line << "\n";
  };
  std::string error;
  const std::unique_ptr<platform::sdl::SdlBackend> backend =
      options.headless ? platform::sdl::SdlBackend::OpenHeadless(config, error)
                       : platform::sdl::SdlBackend::OpenWindow(config, error);
  if (!backend) return Fail(error);

  platform::Registry registry;
  app::RegisterGameControllers(registry);
  platform::RuntimeOptions runtimeOptions{assets, data, false};
  runtimeOptions.waitForBackgroundWork = options.headless;
  // Headless, the runtime's own clipboard, which scripts read.
#ifdef __EMSCRIPTEN__
  app::BrowserShareSheet shareSheet;
#else
  platform::sdl::SdlClipboard shareSheet;
#endif
  if (!options.headless) runtimeOptions.shareSheet = &shareSheet;
  platform::Runtime game(*backend, registry, runtimeOptions);
  if (options.seed) game.Random().Seed(*options.seed);
  runtime = &game;
  struct Unhook {  // the log goes before the runtime does
    platform::Runtime*& hook;
    ~Unhook() { hook = nullptr; }
  } unhook{runtime};
#ifndef __EMSCRIPTEN__
  // (The page's screens are the build's own, checked with the rest of the
  // shipped assets by the tests; building every set first would hold up the
  // page's first picture, which a phone's browser waits for.)
  if (!game.CheckScreenSets(error)) return Fail(error);
#endif
  // The puzzle editor is a screen set of its own, for the people who make puzzles.
  game.LoadScreenSet(options.editor ? kEditorSet : 0);
  if (!game.Error().empty()) return Fail(game.Error());

  int status = 0;
  if (options.script.empty()) {
    app::RunWindow(game, *backend);
  } else {
    status = PlayScript(options, game, *backend);
  }
  game.Prefs().Flush();
  if (!options.headless) game.Log().Line(backend->FrameRateSummary());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  std::string error;
  if (!app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::cerr << "chess: " << error << "\n" << app::Usage();
    return 2;
  }
  if (options.help) {
    std::cout << app::Usage();
    return 0;
  }
  try {
    return Run(options);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
