#pragma once
// The game in its window: a player's input, one frame at a time at the
// window's steady rate, until the window is closed.

#include "platform/runtime.h"
#include "platform/sdl/sdl_backend.h"

namespace app {

void RunWindow(platform::Runtime& runtime, platform::sdl::SdlBackend& backend);

}  // namespace app
