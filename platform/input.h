#pragma once
// Input for one frame, already mapped into reference-resolution coordinates.

#include <vector>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  float x = 0, y = 0;
};

enum class Key { Left, Right, Up, Down, Escape, Enter };

struct InputFrame {
  std::vector<Touch> touches;  // touches this frame; the first is the one screens read
  std::vector<Key> keysDown;   // keys that went down this frame
  bool quit = false;           // window closed
  bool background = false;     // the application went to the background
};

}  // namespace platform
