#include "app/window_frame.h"

#include <algorithm>

namespace app {

namespace {
// The longest wait of a still screen: per-frame steps (a clock's text) still
// run ten times a second, and game time never meets kLongestFrame.
constexpr double kLongestIdle = 0.1;
}  // namespace

bool RunWindowFrame(platform::Runtime& runtime, platform::sdl::SdlBackend& backend, float& dt, bool toBackground) {
  platform::InputFrame input = backend.PollInput();
  if (input.quit) return false;
  input.background = input.background || toBackground;  // the caller flushes the store; the frame itself flushes on going to the background
  runtime.RunFrame(dt, input);
  backend.AllowIdle(std::min(kLongestIdle, runtime.SecondsUntilBusy()));
  backend.Present(runtime.Draw());
  dt = float(backend.LastFrameSeconds());
  return true;
}

}  // namespace app
