#pragma once
// Maps the reference resolution into an output area of another shape: the
// largest uniform scale that fits, centred, the rest left as bars.

#include "platform/draw_list.h"

namespace platform::sdl {

struct Letterbox {
  float scale = 1;
  float offsetX = 0, offsetY = 0;

  static Letterbox Fit(int refWidth, int refHeight, int outWidth, int outHeight);

  Rect ToOutput(const Rect& r) const { return {offsetX + r.x * scale, offsetY + r.y * scale, r.w * scale, r.h * scale}; }
  float ToReferenceX(float outX) const { return (outX - offsetX) / scale; }
  float ToReferenceY(float outY) const { return (outY - offsetY) / scale; }
};

}  // namespace platform::sdl
