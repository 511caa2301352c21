#pragma once
// One frame of the game window: the player's input, the game's step and the
// picture, whether a loop of our own or the browser calls it.

#include "platform/runtime.h"
#include "platform/sdl/sdl_backend.h"

namespace app {

// False (without running the frame) when the player closed the window.
// `dt` is the frame's length on entry and the measured next one on return.
bool RunWindowFrame(platform::Runtime& runtime, platform::sdl::SdlBackend& backend, float& dt);

}  // namespace app
