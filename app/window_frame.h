#pragma once
// One frame of the game window: the player's input, the game's step and the
// picture, whether a loop of our own or the browser calls it.

#include "platform/runtime.h"
#include "platform/sdl/sdl_backend.h"

namespace app {

// False (without running the frame) when the player closed the window.
// `dt` is the frame's length on entry and the measured next one on return.
// `toBackground` marks the frame as the one in which the game goes to the
// background, whatever the window's events say.
bool RunWindowFrame(platform::Runtime& runtime, platform::sdl::SdlBackend& backend, float& dt,
                    bool toBackground = false);

}  // namespace app
