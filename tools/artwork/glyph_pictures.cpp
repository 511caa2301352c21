#include "tools/artwork/pictures.h"

#include <SDL_ttf.h>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_report.h"
#include "tools/artwork/glyph.h"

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

// A piece centred on its square. White pieces use the outline glyphs
// (filled white), black pieces the solid ones (their holes light).
Picture Piece(const std::string& name, const Glyph& g, Rgba fill, Rgba lines) {
  Picture p{name, Canvas(kSize, kSize)};
  DrawCentred(p.canvas, g, fill, lines);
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
    if (!RenderGlyph(font.get(), static_cast<Uint32>(digit), g, error)) return false;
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
    if (!RenderGlyph(font.get(), kind.outline, outline, error) || !RenderGlyph(font.get(), kind.solid, solid, error))
      return false;
    out.push_back(Piece(std::string("piece_white_") + kind.name, outline, {0.98f, 0.98f, 0.96f, 1}, kInk));
    out.push_back(Piece(std::string("piece_black_") + kind.name, solid, {0.8f, 0.8f, 0.78f, 1}, kInk));
  }
  return true;
}

}  // namespace artwork
