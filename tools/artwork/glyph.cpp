/*
 * Renders a character from a font and draws it as outlines over a filled body. RenderGlyph
 * produces packed white pixels, Enclosed finds what the outline shuts in, and DrawCentred combines
 * both on a canvas. The white pixels let Blit's tint set the final colour exactly.
 */
#include "tools/artwork/glyph.h"

#include <algorithm>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_report.h"

namespace artwork {

bool RenderGlyph(TTF_Font* font, Uint32 code, Glyph& glyph, std::string& error) {
  // Checked first because rendering an absent character can yield the font's placeholder box
  // instead of an error.
  if (!TTF_GlyphIsProvided32(font, code)) {
    error = "the font has no glyph U+" + std::to_string(code);
    return false;
  }
  platform::sdl::Handle<SDL_Surface> rendered(TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255}));
  if (!rendered) {
    error = platform::sdl::SdlFailure("TTF_RenderGlyph32_Blended");
    return false;
  }
  // This format fixes the byte order as R, G, B, A on any machine, which the alpha lookups at
  // offset 3 rely on.
  platform::sdl::Handle<SDL_Surface> rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    error = platform::sdl::SdlFailure("SDL_ConvertSurfaceFormat");
    return false;
  }
  glyph.w = rgba->w;
  glyph.h = rgba->h;
  glyph.rgba.resize(std::size_t(glyph.w) * std::size_t(glyph.h) * 4);
  for (int y = 0; y < glyph.h; ++y) {
    // A surface row may be padded beyond w * 4 bytes, so rows are copied one by one to pack them.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch);
    std::copy(row, row + glyph.w * 4, glyph.rgba.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(glyph.w) * 4));
  }
  return true;
}

// Floods inwards from the border through pixels with alpha below 128 and returns whatever was not
// reached. That includes the lines themselves, so the fill also lies beneath their soft inner
// edges.
std::vector<bool> Enclosed(const Glyph& g) {
  const auto clear = [&](int x, int y) { return g.rgba[(std::size_t(y) * std::size_t(g.w) + std::size_t(x)) * 4 + 3] < 128; };
  std::vector<bool> outside(std::size_t(g.w) * std::size_t(g.h), false);
  std::vector<std::pair<int, int>> todo;
  for (int x = 0; x < g.w; ++x) todo.insert(todo.end(), {{x, 0}, {x, g.h - 1}});
  for (int y = 0; y < g.h; ++y) todo.insert(todo.end(), {{0, y}, {g.w - 1, y}});
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    // Neighbours are pushed unchecked, so positions off the glyph are dropped here, before they
    // are used as an index.
    if (x < 0 || y < 0 || x >= g.w || y >= g.h) continue;
    const std::size_t i = std::size_t(y) * std::size_t(g.w) + std::size_t(x);
    if (outside[i] || !clear(x, y)) continue;
    outside[i] = true;
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  outside.flip();
  return outside;
}

void DrawCentred(Canvas& canvas, const Glyph& g, Rgba fill, Rgba lines) {
  int left = g.w, right = -1, top = g.h, bottom = -1;
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x)
      if (g.rgba[(std::size_t(y) * std::size_t(g.w) + std::size_t(x)) * 4 + 3] > 0) {
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
  // Centres the drawn pixels, not the glyph's box: columns 5 to 24 on a canvas 100 wide give x0 =
  // 40 - 5 = 35, so they land on 40 to 59.
  const int x0 = (canvas.Width() - (right - left + 1)) / 2 - left;
  const int y0 = (canvas.Height() - (bottom - top + 1)) / 2 - top;
  std::vector<std::uint8_t> inside(g.rgba.size(), 0);
  const std::vector<bool> enclosed = Enclosed(g);
  for (std::size_t i = 0; i < enclosed.size(); ++i)
    if (enclosed[i]) inside[i * 4] = inside[i * 4 + 1] = inside[i * 4 + 2] = inside[i * 4 + 3] = 255;
  // The fill goes first; the other way round it would cover the lines.
  canvas.Blit(inside, g.w, g.h, x0, y0, fill);
  canvas.Blit(g.rgba, g.w, g.h, x0, y0, lines);
}

}  // namespace artwork
