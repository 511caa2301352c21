#include "tools/artwork/pictures.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_report.h"

namespace artwork {
namespace {

using platform::sdl::Handle;

constexpr int kSize = 90;       // a board square of the game screen
constexpr int kGlyphSize = 76;  // font size of the glyphs in pixels
constexpr Rgba kInk{0.1f, 0.1f, 0.1f, 1};

struct Kind {
  const char* name;
  Uint32 outline;  // the white-piece glyph: the piece's lines
  Uint32 solid;    // the black-piece glyph: its filled silhouette
};

constexpr Kind kKinds[] = {{"pawn", 0x2659, 0x265F},   {"bishop", 0x2657, 0x265D}, {"knight", 0x2658, 0x265E},
                           {"rook", 0x2656, 0x265C},   {"queen", 0x2655, 0x265B},  {"king", 0x2654, 0x265A}};

struct Glyph {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
};

bool Render(TTF_Font* font, Uint32 code, Glyph& glyph, std::string& error) {
  if (!TTF_GlyphIsProvided32(font, code)) {
    error = "the font has no glyph U+" + std::to_string(code);
    return false;
  }
  Handle<SDL_Surface> rendered(TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255}));
  if (!rendered) {
    error = platform::sdl::SdlFailure("TTF_RenderGlyph32_Blended");
    return false;
  }
  Handle<SDL_Surface> rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    error = platform::sdl::SdlFailure("SDL_ConvertSurfaceFormat");
    return false;
  }
  glyph.w = rgba->w;
  glyph.h = rgba->h;
  glyph.rgba.resize(std::size_t(glyph.w) * std::size_t(glyph.h) * 4);
  for (int y = 0; y < glyph.h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch);
    std::copy(row, row + glyph.w * 4, glyph.rgba.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(glyph.w) * 4));
  }
  return true;
}

// The pixels no path of transparent pixels joins to the glyph's border:
// the inside of its outline, and the holes that draw its detail lines.
std::vector<bool> Enclosed(const Glyph& g) {
  const auto clear = [&](int x, int y) { return g.rgba[(std::size_t(y) * std::size_t(g.w) + std::size_t(x)) * 4 + 3] < 128; };
  std::vector<bool> outside(std::size_t(g.w) * std::size_t(g.h), false);
  std::vector<std::pair<int, int>> todo;
  for (int x = 0; x < g.w; ++x) todo.insert(todo.end(), {{x, 0}, {x, g.h - 1}});
  for (int y = 0; y < g.h; ++y) todo.insert(todo.end(), {{0, y}, {g.w - 1, y}});
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (x < 0 || y < 0 || x >= g.w || y >= g.h) continue;
    const std::size_t i = std::size_t(y) * std::size_t(g.w) + std::size_t(x);
    if (outside[i] || !clear(x, y)) continue;
    outside[i] = true;
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  outside.flip();
  return outside;
}

// The glyph's lines in `ink` over its enclosed pixels in `fill`, the drawn
// part centred on the square. White pieces use the outline glyphs (filled
// white), black pieces the solid ones (their holes light).
Picture Piece(const std::string& name, const Glyph& g, Rgba fill, Rgba ink) {
  int left = g.w, right = -1, top = g.h, bottom = -1;
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x)
      if (g.rgba[(std::size_t(y) * std::size_t(g.w) + std::size_t(x)) * 4 + 3] > 0) {
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
  const int x0 = (kSize - (right - left + 1)) / 2 - left, y0 = (kSize - (bottom - top + 1)) / 2 - top;
  std::vector<std::uint8_t> inside(g.rgba.size(), 0);
  const std::vector<bool> enclosed = Enclosed(g);
  for (std::size_t i = 0; i < enclosed.size(); ++i)
    if (enclosed[i]) inside[i * 4] = inside[i * 4 + 1] = inside[i * 4 + 2] = inside[i * 4 + 3] = 255;
  Picture p{name, Canvas(kSize, kSize)};
  p.canvas.Blit(inside, g.w, g.h, x0, y0, fill);
  p.canvas.Blit(g.rgba, g.w, g.h, x0, y0, ink);
  return p;
}

}  // namespace

bool DigitPictures(const std::string& fontPath, std::vector<Picture>& out, std::string& error) {
  constexpr int kWidth = 40, kHeight = 52;
  Handle<TTF_Font> font(TTF_OpenFont(fontPath.c_str(), 46));
  if (!font) {
    error = platform::sdl::SdlFailure("TTF_OpenFont(" + fontPath + ")");
    return false;
  }
  TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
  for (char digit = '0'; digit <= '8'; ++digit) {
    Glyph g;
    if (!Render(font.get(), static_cast<Uint32>(digit), g, error)) return false;
    Picture p{std::string("digit_") + digit, Canvas(kWidth, kHeight)};
    p.canvas.Blit(g.rgba, g.w, g.h, (kWidth - g.w) / 2, (kHeight - g.h) / 2, {1, 1, 1, 1});
    out.push_back(std::move(p));
  }
  return true;
}

bool PiecePictures(const std::string& fontPath, std::vector<Picture>& out, std::string& error) {
  Handle<TTF_Font> font(TTF_OpenFont(fontPath.c_str(), kGlyphSize));
  if (!font) {
    error = platform::sdl::SdlFailure("TTF_OpenFont(" + fontPath + ")");
    return false;
  }
  for (const Kind& kind : kKinds) {
    Glyph outline, solid;
    if (!Render(font.get(), kind.outline, outline, error) || !Render(font.get(), kind.solid, solid, error))
      return false;
    out.push_back(Piece(std::string("piece_white_") + kind.name, outline, {0.98f, 0.98f, 0.96f, 1}, kInk));
    out.push_back(Piece(std::string("piece_black_") + kind.name, solid, {0.8f, 0.8f, 0.78f, 1}, kInk));
  }
  return true;
}

}  // namespace artwork
