#include "app/window_frame.h"

#include <algorithm>

namespace app {

namespace {
// The longest wait of a still screen: a per-frame step the runtime cannot
// foresee still runs once a second.
constexpr double kLongestIdle = 1;
}  // namespace

bool RunWindowFrame(platform::Runtime& runtime, platform::sdl::SdlBackend& backend, float& dt, bool toBackground) {
  platform::InputFrame input = backend.PollInput();
  if (input.quit) return false;
  input.background = input.background || toBackground;  // the caller flushes the store; the frame itself flushes on going to the background
  // Game time keeps up with a wait until the next timed item: the clock's
  // second lands on time.
  runtime.RunFrame(dt, input, platform::kLongestFrame + static_cast<float>(backend.LastIdleSeconds()));
  backend.AllowIdle(std::min(kLongestIdle, runtime.SecondsUntilBusy()));
  backend.Present(runtime.Draw());
  dt = float(backend.LastFrameSeconds());
  return true;
}

}  // namespace app
