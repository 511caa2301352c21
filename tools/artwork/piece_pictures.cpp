#include "tools/artwork/pictures.h"

#include <SDL_ttf.h>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_report.h"

namespace artwork {
namespace {

using platform::sdl::Handle;

constexpr int kSize = 90;       // a board square of the game screen
constexpr int kGlyphSize = 76;  // font size of the glyphs in pixels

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

// A white piece is the silhouette filled white under the dark lines of the
// outline glyph; a black piece is the dark silhouette with the lines light.
// Both get a thin halo of the other colour so they read on either square.
Picture Piece(const std::string& name, const Glyph& outline, const Glyph& solid, bool white) {
  Picture p{name, Canvas(kSize, kSize)};
  const int x = (kSize - solid.w) / 2, y = (kSize - solid.h) / 2;
  const Rgba dark{0.12f, 0.12f, 0.12f, 1}, light{0.97f, 0.97f, 0.95f, 1};
  const Rgba halo = white ? Rgba{0.12f, 0.12f, 0.12f, 0.9f} : Rgba{0.97f, 0.97f, 0.95f, 0.9f};
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (dx * dx + dy * dy <= 5 && (dx || dy)) p.canvas.Blit(solid.rgba, solid.w, solid.h, x + dx, y + dy, halo);
  p.canvas.Blit(solid.rgba, solid.w, solid.h, x, y, white ? light : dark);
  p.canvas.Blit(outline.rgba, outline.w, outline.h, x, y, white ? dark : Rgba{0.6f, 0.6f, 0.6f, 1});
  return p;
}

}  // namespace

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
    out.push_back(Piece(std::string("piece_white_") + kind.name, outline, solid, true));
    out.push_back(Piece(std::string("piece_black_") + kind.name, outline, solid, false));
  }
  return true;
}

}  // namespace artwork
