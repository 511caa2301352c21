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

double FramePacer::EndFrame(double idleSeconds) {
  const bool idle = warmedUp_ && idleSeconds * double(frequency_) > double(period_);
#ifndef __EMSCRIPTEN__
  // In a browser the page calls each frame on the display's refresh and
  // must not be held.
  if (idle) {
    // An event ends the wait at once; SDL_WaitEventTimeout leaves it queued.
    const std::uint64_t until = frameStart_ + std::uint64_t(idleSeconds * double(frequency_));
    for (std::uint64_t now = SDL_GetPerformanceCounter(); now < until; now = SDL_GetPerformanceCounter())
      if (SDL_WaitEventTimeout(nullptr, int((until - now) * 1000 / frequency_) + 1)) break;
  } else {
    // Sleep while more than ~2 ms remain (the scheduler may oversleep by
    // about a millisecond), then yield until the deadline.
    const std::uint64_t margin = frequency_ / 500;
    for (std::uint64_t now = SDL_GetPerformanceCounter(); now < deadline_; now = SDL_GetPerformanceCounter()) {
      const std::uint64_t left = deadline_ - now;
      SDL_Delay(left > margin ? Uint32((left - margin) * 1000 / frequency_) : 0);
    }
  }
#endif
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const double length = double(now - frameStart_) / double(frequency_);
  // The first frame opens the window and loads pictures: the figures
  // describe the steady run after it.
  if (idle) {
    ++idle_;
    deadline_ = now;  // a new schedule after the wait
  } else if (warmedUp_) {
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
