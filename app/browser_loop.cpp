// The game window in a web browser: the browser calls each frame on its
// display's refresh, and the page stays responsive between frames.

#include <emscripten.h>

#include "app/browser_probe.h"
#include "app/window_frame.h"
#include "app/window_loop.h"

namespace app {
namespace {

struct Loop {
  platform::Runtime& runtime;
  platform::sdl::SdlBackend& backend;
  float dt;
};

void Frame(void* arg) {
  Loop& loop = *static_cast<Loop*>(arg);
  RunWindowFrame(loop.runtime, loop.backend, loop.dt);
  // The page counts frames (its first one ends the loading screen).
  EM_ASM({
    if (Module.onGameFrame) Module.onGameFrame();
  });
}

Loop* running = nullptr;

}  // namespace

void RunWindow(platform::Runtime& runtime, platform::sdl::SdlBackend& backend) {
  // Never returns: the call leaves main without unwinding its stack, so the
  // runtime and the backend the frames use stay alive for the page's life.
  static Loop loop{runtime, backend, 1.0f / 60};
  running = &loop;
  ProbeRuntime(&runtime);
  emscripten_set_main_loop_arg(Frame, &loop, 0, true);
}

}  // namespace app

// Called by the page when it is hidden (another tab, the phone's home screen,
// closing): the browser calls no frames for a hidden page, so this frame
// tells the game now, and it keeps what it keeps on going to the background.
extern "C" EMSCRIPTEN_KEEPALIVE void chess_to_background() {
  if (!app::running) return;
  float none = 0;
  app::RunWindowFrame(app::running->runtime, app::running->backend, none, true);
}
