/*
 * Builds failure lines from SDL's pending error text and filters immediate repeats: A, A, B, A
 * reaches the sink as A, B, A.
 */
#include "platform/sdl/sdl_report.h"

#include <SDL.h>

namespace platform::sdl {

std::string SdlFailure(const std::string& call) {
  const char* reason = SDL_GetError();
  return call + " failed: " + (reason && *reason ? reason : "no reason given");
}

void Reporter::operator()(const std::string& line) {
  if (line == last_) return;
  last_ = line;
  if (sink_) sink_(line);
}

}  // namespace platform::sdl
