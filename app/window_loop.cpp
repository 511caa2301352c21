#include "app/window_loop.h"

#include <algorithm>

namespace app {
namespace {

// A stall (the window dragged, the machine busy) must not jump game time by
// seconds at once: timers and the clock move at most this much a frame.
constexpr float kLongestFrame = 1.0f / 3;

}  // namespace

void RunWindow(platform::Runtime& runtime, platform::sdl::SdlBackend& backend) {
  float dt = 1.0f / 60;
  for (;;) {
    const platform::InputFrame input = backend.PollInput();
    if (input.quit) break;  // the caller flushes the store; going to the background is flushed by the frame
    runtime.RunFrame(dt, input);
    backend.Present(runtime.Draw());
    dt = std::min(float(backend.LastFrameSeconds()), kLongestFrame);
  }
}

}  // namespace app
