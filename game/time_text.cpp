#include "game/time_text.h"

#include <algorithm>
#include <cstdio>

namespace game {

std::string FormatMinutesSeconds(std::int32_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

int PuzzleStars(std::int32_t seconds, std::int32_t time3Star) {
  const std::int64_t t = seconds, unit = time3Star;
  if (t < 2 * unit) return 3;
  if (t < 3 * unit) return 2;
  return 1;
}

float TimeBarFill(std::int32_t seconds, std::int32_t time3Star, int maxStars) {
  // Three stars end at two thirds of the bar's time, two at its end.
  const float cap = maxStars >= 3 ? 1.0f : maxStars == 2 ? 1.0f / 3.0f : 0.0f;
  return std::clamp(1.0f - static_cast<float>(seconds) / (3.0f * static_cast<float>(time3Star)), 0.0f, cap);
}

}  // namespace game
