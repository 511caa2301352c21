#include "tools/artwork/app_icons.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_report.h"
#include "tools/artwork/glyph.h"

namespace artwork {
namespace {

constexpr Uint32 kKnight = 0x2658;  // the white knight: its lines over a white fill

// The whole square is painted (a phone's mask may cut any shape from it);
// what matters stays inside the central circle of 80% of the side, which
// every mask keeps.
bool Icon(const std::string& fontPath, int side, Picture& out, std::string& error) {
  const float s = float(side);
  platform::sdl::Handle<TTF_Font> font(TTF_OpenFont(fontPath.c_str(), int(s * 0.62f)));
  if (!font) {
    error = platform::sdl::SdlFailure("TTF_OpenFont(" + fontPath + ")");
    return false;
  }
  Glyph knight;
  if (!RenderGlyph(font.get(), kKnight, knight, error)) return false;
  out = {"app_" + std::to_string(side), Canvas(side, side)};
  out.canvas.Fill([](float, float) { return true; }, [s](float, float y) {
    const float t = std::clamp(y / s, 0.0f, 1.0f);  // the game's background, top to bottom
    return Rgba{0.16f - 0.10f * t, 0.23f - 0.14f * t, 0.36f - 0.20f * t, 1};
  });
  out.canvas.Fill(Circle(s / 2, s / 2, s * 0.37f), Rgba{0.71f, 0.53f, 0.39f, 1});  // a dark board square's colour
  DrawCentred(out.canvas, knight, {0.98f, 0.98f, 0.96f, 1}, {0.1f, 0.1f, 0.1f, 1});
  return true;
}

}  // namespace

bool AppIcons(const std::string& fontPath, std::vector<Picture>& out, std::string& error) {
  for (int side : kAppIconSides) {
    Picture icon{"", Canvas(1, 1)};
    if (!Icon(fontPath, side, icon, error)) return false;
    out.push_back(std::move(icon));
  }
  return true;
}

}  // namespace artwork
