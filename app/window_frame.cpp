#include "app/window_frame.h"

namespace app {

bool RunWindowFrame(platform::Runtime& runtime, platform::sdl::SdlBackend& backend, float& dt, bool toBackground) {
  platform::InputFrame input = backend.PollInput();
  if (input.quit) return false;
  input.background = input.background || toBackground;  // the caller flushes the store; the frame itself flushes on going to the background
  runtime.RunFrame(dt, input);
  backend.Present(runtime.Draw());
  dt = float(backend.LastFrameSeconds());
  return true;
}

}  // namespace app
