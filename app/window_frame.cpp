#include "app/window_frame.h"

namespace app {

bool RunWindowFrame(platform::Runtime& runtime, platform::sdl::SdlBackend& backend, float& dt) {
  const platform::InputFrame input = backend.PollInput();
  if (input.quit) return false;  // the caller flushes the store; the frame itself flushes on going to the background
  runtime.RunFrame(dt, input);
  backend.Present(runtime.Draw());
  dt = float(backend.LastFrameSeconds());
  return true;
}

}  // namespace app
