#pragma once
// Turns SDL events into one InputFrame: finger events and the mouse (as one
// more finger) in reference coordinates, the keys the screens use, closing
// and going to the background.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include "platform/input.h"
#include "platform/sdl/letterbox.h"

namespace platform::sdl {

class InputTranslator {
 public:
  // `window` maps window coordinates (points, not pixels) into the reference
  // area; `windowW` and `windowH` scale the normalised finger positions.
  void Handle(const SDL_Event& event, const Letterbox& window, int windowW, int windowH);

  // The frame so far, with a Stationary touch for every finger held down
  // without events, the touches of the finger that went down first coming
  // first (the one screens read); starts the next frame.
  InputFrame Finish();

 private:
  struct Held {
    int finger = 0;
    std::uint64_t since = 0;  // order of going down
    float x = 0, y = 0;
    bool reported = false;  // has an entry in this frame
  };
  static constexpr std::int64_t kMouse = -1;  // SDL finger ids are never negative in practice

  void Touch(std::int64_t source, TouchPhase phase, float x, float y);
  void CancelAll();

  InputFrame frame_;
  std::vector<std::uint64_t> since_;   // of each touch in frame_
  std::map<std::int64_t, Held> held_;  // by SDL finger id, or kMouse
  std::uint64_t downs_ = 0;
};

}  // namespace platform::sdl
