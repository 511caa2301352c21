#include "platform/sdl/frame_pacer.h"

#include <algorithm>

#include <SDL.h>

namespace platform::sdl {

FramePacer::FramePacer(double framesPerSecond)
    : frequency_(SDL_GetPerformanceFrequency()),
      period_(std::uint64_t(double(frequency_) / framesPerSecond)),
      start_(SDL_GetPerformanceCounter()),
      frameStart_(start_),
      deadline_(start_ + period_) {}

double FramePacer::EndFrame() {
#ifndef __EMSCRIPTEN__
  // Sleep while more than ~2 ms remain (the scheduler may oversleep by
  // about a millisecond), then yield until the deadline. In a browser the
  // page calls each frame on the display's refresh and must not be held.
  const std::uint64_t margin = frequency_ / 500;
  for (std::uint64_t now = SDL_GetPerformanceCounter(); now < deadline_; now = SDL_GetPerformanceCounter()) {
    const std::uint64_t left = deadline_ - now;
    SDL_Delay(left > margin ? Uint32((left - margin) * 1000 / frequency_) : 0);
  }
#endif
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const double length = double(now - frameStart_) / double(frequency_);
  // The first frame opens the window and loads pictures: the figures
  // describe the steady run after it.
  if (warmedUp_) {
    slowest_ = std::max(slowest_, length);
    ++frames_;
    if (now - frameStart_ > period_ * 3 / 2) ++late_;
  } else {
    warmedUp_ = true;
    start_ = now;
    deadline_ = now;  // the steady schedule starts here
  }
  frameStart_ = now;
  deadline_ = now - deadline_ > period_ ? now + period_ : deadline_ + period_;
  return length;
}

double FramePacer::Elapsed() const { return double(frameStart_ - start_) / double(frequency_); }

}  // namespace platform::sdl
