#include "platform/sdl/letterbox.h"

#include <algorithm>

namespace platform::sdl {

Letterbox Letterbox::Fit(int refWidth, int refHeight, int outWidth, int outHeight) {
  // A minimised window reports 0 x 0; keep a usable scale so that mapping
  // never divides by zero.
  if (refWidth <= 0 || refHeight <= 0 || outWidth <= 0 || outHeight <= 0) return {};
  const float scale = std::min(float(outWidth) / float(refWidth), float(outHeight) / float(refHeight));
  return {scale, (float(outWidth) - float(refWidth) * scale) / 2, (float(outHeight) - float(refHeight) * scale) / 2};
}

}  // namespace platform::sdl
