#pragma once
// The clock's figures: minutes and seconds as the game shows them, the
// grade of a solved puzzle and the fill of the draining time bar.

#include <cstdint>
#include <string>

namespace game {

// "01:15" for 75 s; minutes beyond 99 take as many digits as they need.
std::string FormatMinutesSeconds(std::int32_t seconds);

// 3 stars under 2 x time3Star, 2 under 3 x time3Star, else 1.
int PuzzleStars(std::int32_t seconds, std::int32_t time3Star);

// Full at 0 s, empty once only one star is left; never above where the
// grade falls below `maxStars`, the most a solve can still get (two after a
// hint: down to the three-star mark; one or none: empty), so that the bar
// and the stars beside it tell the same grade.
float TimeBarFill(std::int32_t seconds, std::int32_t time3Star, int maxStars);

}  // namespace game
