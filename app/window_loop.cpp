#include "app/window_loop.h"

namespace app {

void RunWindow(platform::Runtime& runtime, platform::sdl::SdlBackend& backend) {
  // The first frame has no measured length yet; later ones take the
  // window's (the runtime bounds a stalled one).
  float dt = 1.0f / 60;
  for (;;) {
    const platform::InputFrame input = backend.PollInput();
    if (input.quit) break;  // the caller flushes the store; the frame itself flushes on going to the background
    runtime.RunFrame(dt, input);
    backend.Present(runtime.Draw());
    dt = float(backend.LastFrameSeconds());
  }
}

}  // namespace app
