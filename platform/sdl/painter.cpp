#include "platform/sdl/painter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include <SDL_image.h>

namespace platform::sdl {
namespace {

// Checked before a load: opening a FIFO would stall the frame for good.
bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

constexpr const char* kFontFile = "fonts/DejaVuSans.ttf";
// Rendered text lines kept beyond this many are dropped once a frame no
// longer uses them (a running clock makes a new line every second).
constexpr std::size_t kTextCacheSoftLimit = 256;

Uint8 Channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_FRect ToSdl(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

// Picture names come from screen descriptions; a name must not reach
// outside assets/pictures/.
bool SafePictureName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(text.substr(start, nl - start));
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, std::string assetsDir, Reporter& report)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)), report_(report) {}

void Painter::Check(int result, const char* call) {
  if (result != 0) report_(SdlFailure(call));
}

void Painter::Paint(const DrawList& frame, const Letterbox& box) {
  ++frame_;
  Check(SDL_RenderSetClipRect(renderer_, nullptr), "SDL_RenderSetClipRect");
  Check(SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE), "SDL_SetRenderDrawBlendMode");
  Check(SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255), "SDL_SetRenderDrawColor");
  Check(SDL_RenderClear(renderer_), "SDL_RenderClear");

  // Objects slid off the reference area (a map page waiting at the side)
  // must not show in the bars.
  const Rect area = box.ToOutput({0, 0, float(frame.width), float(frame.height)});
  const SDL_Rect clip{int(std::lround(area.x)), int(std::lround(area.y)), int(std::lround(area.w)),
                      int(std::lround(area.h))};
  Check(SDL_RenderSetClipRect(renderer_, &clip), "SDL_RenderSetClipRect");
  const Color& c = frame.clear;
  Check(SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)),
        "SDL_SetRenderDrawColor");
  Check(SDL_RenderFillRect(renderer_, &clip), "SDL_RenderFillRect");

  for (const DrawItem& item : frame.items) std::visit([&](const auto& i) { Draw(i, box); }, item);
  ForgetUnusedText();
}

void Painter::Tint(SDL_Texture* texture, const Color& color) {
  Check(SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND), "SDL_SetTextureBlendMode");
  Check(SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b)),
        "SDL_SetTextureColorMod");
  Check(SDL_SetTextureAlphaMod(texture, Channel(color.a)), "SDL_SetTextureAlphaMod");
}

void Painter::Draw(const DrawPicture& item, const Letterbox& box) {
  const float fill = std::clamp(item.fill, 0.0f, 1.0f);
  if (fill <= 0 || item.color.a <= 0) return;
  const Texture& picture = Picture(item.picture);
  if (!picture.texture) return;
  Tint(picture.texture.get(), item.color);
  const SDL_Rect source{0, 0, std::max(1, int(std::lround(float(picture.w) * fill))), picture.h};
  Rect dest = item.dest;
  const float shown = dest.w * fill;
  if (item.turned) dest.x += dest.w - shown;  // the left of the picture, turned to the right
  dest.w = shown;
  Copy(picture.texture.get(), &source, ToSdl(box.ToOutput(dest)), item.turned);
}

void Painter::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& out, bool turned) {
  if (turned)
    Check(SDL_RenderCopyExF(renderer_, texture, source, &out, 180, nullptr, SDL_FLIP_NONE), "SDL_RenderCopyExF");
  else
    Check(SDL_RenderCopyF(renderer_, texture, source, &out), "SDL_RenderCopyF");
}

void Painter::Draw(const DrawRect& item, const Letterbox& box) {
  if (item.color.a <= 0) return;
  const Color& c = item.color;
  Check(SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND), "SDL_SetRenderDrawBlendMode");
  Check(SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)),
        "SDL_SetRenderDrawColor");
  const SDL_FRect out = ToSdl(box.ToOutput(item.dest));
  Check(SDL_RenderFillRectF(renderer_, &out), "SDL_RenderFillRectF");
}

void Painter::Draw(const DrawText& item, const Letterbox& box) {
  if (item.text.empty() || item.color.a <= 0) return;
  // Rendered at the output's pixel size so that text stays sharp when the
  // window is larger than the reference resolution.
  const int pixelSize = std::max(1, int(std::lround(item.size * box.scale)));
  TTF_Font* font = Font(pixelSize);
  if (!font) return;
  const std::vector<std::string> lines = SplitLines(item.text);
  const float lineHeight = float(TTF_FontLineSkip(font));
  const Rect area = box.ToOutput(item.box);
  float y = area.y;
  if (item.valign == TextVerticalAlign::Middle) y += (area.h - lineHeight * float(lines.size())) / 2;
  for (const std::string& line : lines) {
    if (!line.empty()) {
      const Texture& rendered = TextLine(line, pixelSize);
      if (rendered.texture) {
        float x = area.x;
        if (item.align == TextAlign::Center) x += (area.w - float(rendered.w)) / 2;
        if (item.align == TextAlign::Right) x += area.w - float(rendered.w);
        Tint(rendered.texture.get(), item.color);
        SDL_FRect out{x, y, float(rendered.w), float(rendered.h)};
        // Turned, each line goes to its place half a turn about the box's centre.
        if (item.turned) out = {2 * area.x + area.w - x - out.w, 2 * area.y + area.h - y - out.h, out.w, out.h};
        out.x = std::round(out.x);
        out.y = std::round(out.y);
        Copy(rendered.texture.get(), nullptr, out, item.turned);
      }
    }
    y += lineHeight;
  }
}

const Painter::Texture& Painter::Picture(const std::string& name) {
  auto [it, added] = pictures_.try_emplace(name);
  Texture& entry = it->second;
  if (!added) return entry;
  if (!SafePictureName(name)) {
    report_("picture \"" + name + "\" refused: the name must stay inside assets/pictures/");
    return entry;
  }
  const std::string path = assetsDir_ + "/pictures/" + name + ".png";
  if (!IsRegularFile(path)) {
    report_("picture \"" + name + "\": " + path + " is missing or not a regular file");
    return entry;
  }
  entry.texture.reset(IMG_LoadTexture(renderer_, path.c_str()));
  if (!entry.texture) {
    report_(SdlFailure("IMG_LoadTexture(" + path + ")"));
    return entry;
  }
  if (SDL_QueryTexture(entry.texture.get(), nullptr, nullptr, &entry.w, &entry.h) != 0) {
    report_(SdlFailure("SDL_QueryTexture(" + path + ")"));
    entry.texture.reset();
  }
  return entry;
}

TTF_Font* Painter::Font(int pixelSize) {
  auto [it, added] = fonts_.try_emplace(pixelSize);
  if (added) {
    const std::string path = assetsDir_ + "/" + kFontFile;
    if (!IsRegularFile(path))
      report_("font: " + path + " is missing or not a regular file");
    else if (it->second.reset(TTF_OpenFont(path.c_str(), pixelSize)); !it->second)
      report_(SdlFailure("TTF_OpenFont(" + path + ")"));
  }
  return it->second.get();
}

const Painter::Texture& Painter::TextLine(const std::string& line, int pixelSize) {
  auto [it, added] = textLines_.try_emplace(std::to_string(pixelSize) + "|" + line);
  Texture& entry = it->second;
  entry.lastUsed = frame_;
  if (!added) return entry;
  // Rendered white once and tinted per draw, so one texture serves every colour.
  Handle<SDL_Surface> surface(TTF_RenderUTF8_Blended(Font(pixelSize), line.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!surface) {
    report_(SdlFailure("TTF_RenderUTF8_Blended"));
    return entry;
  }
  entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!entry.texture) {
    report_(SdlFailure("SDL_CreateTextureFromSurface"));
    return entry;
  }
  entry.w = surface->w;
  entry.h = surface->h;
  return entry;
}

void Painter::ForgetUnusedText() {
  if (textLines_.size() <= kTextCacheSoftLimit) return;
  std::erase_if(textLines_, [&](const auto& entry) { return entry.second.lastUsed != frame_; });
}

}  // namespace platform::sdl
