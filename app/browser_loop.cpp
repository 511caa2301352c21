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
  double last = 0;    // when the last frame ran, in seconds
  double wakeAt = 0;  // a still screen's next frame: its next timed work
  bool shown = false;  // the first frame has been handed to the browser
};

void Frame(void* arg) {
  Loop& loop = *static_cast<Loop*>(arg);
  // The worker threads start once the first picture is out: the page makes
  // a Worker for each as it starts, which would hold the picture up.
  if (loop.shown) loop.runtime.Work().Start();
  // A still screen waits as the desktop window does: the browser's calls
  // until its next timed work return at once, unless input arrived.
  const double now = emscripten_get_now() / 1000;
  if (now < loop.wakeAt && !loop.backend.EventsWaiting()) return;
  // Measured from the frame before, the calls that returned included.
  float dt = loop.last > 0 ? static_cast<float>(now - loop.last) : 1.0f / 60;
  loop.last = now;
  RunWindowFrame(loop.runtime, loop.backend, dt);
  loop.wakeAt = now + loop.backend.LastIdleSeconds();
  // The page counts frames (its first one ends the loading screen).
  EM_ASM({
    if (Module.onGameFrame) Module.onGameFrame();
  });
  loop.shown = true;
}

Loop* running = nullptr;

}  // namespace

void RunWindow(platform::Runtime& runtime, platform::sdl::SdlBackend& backend) {
  // Never returns: the call leaves main without unwinding its stack, so the
  // runtime and the backend the frames use stay alive for the page's life.
  static Loop loop{runtime, backend};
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
