#include "app/window_loop.h"

#include "app/window_frame.h"

namespace app {

void RunWindow(platform::Runtime& runtime, platform::sdl::SdlBackend& backend) {
  // The first frame has no measured length yet; later ones take the
  // window's (the runtime bounds a stalled one).
  float dt = 1.0f / 60;
  while (RunWindowFrame(runtime, backend, dt)) {
  }
}

}  // namespace app
