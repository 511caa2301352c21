#pragma once
// A font glyph rendered to pixels, for pictures drawn from the font's
// chess pieces and digits.

#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/artwork/canvas.h"

namespace artwork {

struct Glyph {
  std::vector<std::uint8_t> rgba;  // white, straight alpha, rows top to bottom
  int w = 0, h = 0;
};

// False with `error` when the font lacks the glyph or SDL fails.
bool RenderGlyph(TTF_Font* font, Uint32 code, Glyph& glyph, std::string& error);

// The pixels no path of transparent pixels joins to the glyph's border:
// the inside of its outline, and the holes that draw its detail lines.
std::vector<bool> Enclosed(const Glyph& g);

// The glyph's lines in `lines` over its enclosed pixels in `fill`, its
// drawn part centred on the canvas.
void DrawCentred(Canvas& canvas, const Glyph& g, Rgba fill, Rgba lines);

}  // namespace artwork
