#pragma once
// What a frame shows, as a flat list the core hands to a backend: the core
// lays out the screen tree, the backend only paints. Coordinates are in the
// reference resolution, origin top-left, y downward.

#include <string>
#include <variant>
#include <vector>

namespace platform {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A picture stretched over `dest`, tinted by `color`. `fill` < 1 shows only
// the part from the left (horizontal fill), as a draining time bar does.
// Turned, it is drawn upside down: half a turn about the centre of `dest`,
// its filled part then at the right.
struct DrawPicture {
  std::string picture;  // picture name, a file assets/pictures/NAME.png
  Rect dest;
  Color color;
  float fill = 1;
  bool turned = false;
  friend bool operator==(const DrawPicture&, const DrawPicture&) = default;
};

// A solid rectangle, for panels and bars without a picture.
struct DrawRect {
  Rect dest;
  Color color;
  friend bool operator==(const DrawRect&, const DrawRect&) = default;
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle };

// One line (or several, split at '\n') of text in the shipped font, its
// pixel height `size`, placed in `box`: centred vertically, or from its top.
// Turned, the whole box is drawn upside down, as a player across the table
// reads it.
struct DrawText {
  std::string text;
  Rect box;
  Color color;
  float size = 24;
  TextAlign align = TextAlign::Center;
  TextVerticalAlign valign = TextVerticalAlign::Middle;
  bool turned = false;
  friend bool operator==(const DrawText&, const DrawText&) = default;
};

using DrawItem = std::variant<DrawPicture, DrawRect, DrawText>;

struct DrawList {
  int width = 0;   // reference resolution
  int height = 0;
  Color clear{0, 0, 0, 1};
  std::vector<DrawItem> items;  // back to front
  friend bool operator==(const DrawList&, const DrawList&) = default;
};

}  // namespace platform
