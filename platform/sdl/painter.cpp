#include "platform/sdl/painter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include <SDL_image.h>

#include "platform/files.h"

namespace platform::sdl {
namespace {

// Checked before a load: opening a FIFO would stall the frame for good.
bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

constexpr const char* kFontFile = "fonts/DejaVuSans.ttf";
// Rendered text lines kept beyond this many are dropped once a frame no
// longer uses them (a running clock makes a new line every second); so are
// scaled pictures (a growing star makes one a frame).
constexpr std::size_t kTextCacheSoftLimit = 256;
constexpr std::size_t kScaledCacheSoftLimit = 128;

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
    : renderer_(renderer), assetsDir_(std::move(assetsDir)), report_(report) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void Painter::Check(int result, const char* call) {
  if (result != 0) report_(SdlFailure(call));
}

namespace {

SDL_Rect Covering(const Rect& r) {
  const int x = int(std::floor(r.x)), y = int(std::floor(r.y));
  return {x, y, int(std::ceil(r.x + r.w)) - x, int(std::ceil(r.y + r.h)) - y};
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (SDL_RectEmpty(&a)) return b;
  if (SDL_RectEmpty(&b)) return a;
  SDL_Rect both;
  SDL_UnionRect(&a, &b, &both);
  return both;
}

}  // namespace

void Painter::Paint(const DrawList& frame, const Letterbox& box) {
  Check(SDL_RenderSetClipRect(renderer_, nullptr), "SDL_RenderSetClipRect");
  Check(SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE), "SDL_SetRenderDrawBlendMode");
  // The bars take the screens' background colour, so that they and the page
  // around the canvas run on from the screen's edges.
  const Color& c = frame.clear;
  Check(SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), 255), "SDL_SetRenderDrawColor");
  Check(SDL_RenderClear(renderer_), "SDL_RenderClear");
  // Objects slid off the reference area (a map page waiting at the side)
  // must not show in the bars. An opaque clear has filled that area already
  // (and a GPU renderer draws a fill with a shader of its own).
  PaintInside(frame, box, Covering(box.ToOutput({0, 0, float(frame.width), float(frame.height)})), Channel(c.a) == 255);
}

SDL_Rect Painter::Repaint(const DrawList& shown, const DrawList& frame, const Letterbox& box) {
  if (shown.width != frame.width || shown.height != frame.height || !(shown.clear == frame.clear)) {
    Paint(frame, box);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {0, 0, w, h};
  }
  // What lies between the items both frames begin and end with changed:
  // wherever any of those items was or is now.
  const std::vector<DrawItem>& was = shown.items;
  const std::vector<DrawItem>& now = frame.items;
  std::size_t front = 0, back = 0;
  while (front < was.size() && front < now.size() && was[front] == now[front]) ++front;
  while (back < was.size() - front && back < now.size() - front &&
         was[was.size() - 1 - back] == now[now.size() - 1 - back])
    ++back;
  SDL_Rect damage{0, 0, 0, 0};
  for (std::size_t i = front; i < was.size() - back; ++i) damage = Union(damage, Bounds(was[i], box));
  for (std::size_t i = front; i < now.size() - back; ++i) damage = Union(damage, Bounds(now[i], box));
  const SDL_Rect area = Covering(box.ToOutput({0, 0, float(frame.width), float(frame.height)}));
  SDL_Rect clip{0, 0, 0, 0};
  if (SDL_IntersectRect(&damage, &area, &clip)) PaintInside(frame, box, clip, false);
  return clip;
}

void Painter::PaintInside(const DrawList& frame, const Letterbox& box, const SDL_Rect& clip, bool cleared) {
  ++frame_;
  Check(SDL_RenderSetClipRect(renderer_, &clip), "SDL_RenderSetClipRect");
  if (!cleared) {
    Check(SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE), "SDL_SetRenderDrawBlendMode");
    const Color& c = frame.clear;
    Check(SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)),
          "SDL_SetRenderDrawColor");
    Check(SDL_RenderFillRect(renderer_, &clip), "SDL_RenderFillRect");
  }
  for (const DrawItem& item : frame.items) {
    const SDL_Rect bounds = Bounds(item, box);
    if (SDL_HasIntersection(&bounds, &clip)) std::visit([&](const auto& i) { Draw(i, box); }, item);
  }
  ForgetUnused();
}

SDL_Rect Painter::Bounds(const DrawItem& item, const Letterbox& box) {
  if (const auto* text = std::get_if<DrawText>(&item)) {
    SDL_Rect lines{0, 0, 0, 0};
    ForEachLine(*text, box, [&](const Texture&, const SDL_FRect& out) {
      lines = Union(lines, Covering({out.x, out.y, out.w, out.h}));
    });
    return lines;
  }
  const Rect& dest = std::holds_alternative<DrawPicture>(item) ? std::get<DrawPicture>(item).dest
                                                               : std::get<DrawRect>(item).dest;
  return Covering(box.ToOutput(dest));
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
  const Rect whole = box.ToOutput(item.dest);
  const int w = int(std::lround(whole.w)), h = int(std::lround(whole.h));
  if (software_ && w > 0 && h > 0 && (w != picture.w || h != picture.h)) {
    if (const Texture* scaled = Scaled(item.picture, picture, w, h)) {
      Tint(scaled->texture.get(), item.color);
      const SDL_Rect source{0, 0, std::max(1, int(std::lround(float(w) * fill))), h};
      SDL_FRect out{std::round(whole.x), std::round(whole.y), float(source.w), float(h)};
      if (item.turned) out.x += float(w - source.w);  // the left of the picture, turned to the right
      Copy(scaled->texture.get(), &source, out, item.turned);
      return;
    }
  }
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
  const SDL_FRect out = ToSdl(box.ToOutput(item.dest));
  if (SDL_Texture* white = WhitePixel()) {
    Tint(white, item.color);
    Copy(white, nullptr, out, false);
    return;
  }
  const Color& c = item.color;
  Check(SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND), "SDL_SetRenderDrawBlendMode");
  Check(SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)),
        "SDL_SetRenderDrawColor");
  Check(SDL_RenderFillRectF(renderer_, &out), "SDL_RenderFillRectF");
}

SDL_Texture* Painter::WhitePixel() {
  if (software_ || whiteMade_) return white_.get();
  whiteMade_ = true;
  const Uint32 white = 0xffffffff;
  white_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1));
  if (white_ && SDL_UpdateTexture(white_.get(), nullptr, &white, sizeof white) != 0) white_.reset();
  if (!white_) report_(SdlFailure("SDL_CreateTexture(white pixel)") + "; rects are filled");
  return white_.get();
}

template <class Line>
void Painter::ForEachLine(const DrawText& item, const Letterbox& box, Line line) {
  if (item.text.empty() || item.color.a <= 0) return;
  // Rendered at the output's pixel size so that text stays sharp when the
  // window is larger than the reference resolution.
  const int pixelSize = std::max(1, int(std::lround(item.size * box.scale)));
  const int lineSkip = LineSkip(pixelSize);
  if (lineSkip < 0) return;
  const std::vector<std::string> lines = SplitLines(item.text);
  const float lineHeight = float(lineSkip);
  const Rect area = box.ToOutput(item.box);
  float y = area.y;
  if (item.valign == TextVerticalAlign::Middle) y += (area.h - lineHeight * float(lines.size())) / 2;
  for (const std::string& text : lines) {
    if (!text.empty()) {
      const Texture& rendered = TextLine(text, pixelSize);
      if (rendered.texture) {
        float x = area.x;
        if (item.align == TextAlign::Center) x += (area.w - float(rendered.w)) / 2;
        if (item.align == TextAlign::Right) x += area.w - float(rendered.w);
        SDL_FRect out{x, y, float(rendered.w), float(rendered.h)};
        // Turned, each line goes to its place half a turn about the box's centre.
        if (item.turned) out = {2 * area.x + area.w - x - out.w, 2 * area.y + area.h - y - out.h, out.w, out.h};
        out.x = std::round(out.x);
        out.y = std::round(out.y);
        line(rendered, out);
      }
    }
    y += lineHeight;
  }
}

void Painter::Draw(const DrawText& item, const Letterbox& box) {
  ForEachLine(item, box, [&](const Texture& rendered, const SDL_FRect& out) {
    Tint(rendered.texture.get(), item.color);
    Copy(rendered.texture.get(), nullptr, out, item.turned);
  });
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
  // Read whole and decoded as the PNG it is, without asking every format
  // SDL_image knows whether it is theirs.
  std::string bytes, error;
  if (!ReadWholeFile(path, bytes, error)) {
    report_("picture \"" + name + "\": " + error);
    return entry;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  Handle<SDL_Surface> loaded(rw ? IMG_LoadPNG_RW(rw) : nullptr);
  if (rw) SDL_RWclose(rw);
  if (!loaded) {
    report_(SdlFailure("IMG_LoadPNG_RW(" + path + ")"));
    return entry;
  }
  entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, loaded.get()));
  if (!entry.texture) {
    report_(SdlFailure("SDL_CreateTextureFromSurface(" + path + ")"));
    return entry;
  }
  entry.w = loaded->w;
  entry.h = loaded->h;
  // The scaler works on one 32-bit format.
  if (software_) entry.source.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  return entry;
}

const Painter::Texture* Painter::Scaled(const std::string& name, const Texture& picture, int w, int h) {
  if (!picture.source) return nullptr;
  auto [it, added] = scaled_.try_emplace(name + "|" + std::to_string(w) + "x" + std::to_string(h));
  Texture& entry = it->second;
  entry.lastUsed = frame_;
  if (added) {
    Handle<SDL_Surface> scaled(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!scaled || SDL_SoftStretchLinear(picture.source.get(), nullptr, scaled.get(), nullptr) != 0) {
      report_(SdlFailure("scaling picture \"" + name + "\""));
    } else {
      entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, scaled.get()));
      entry.w = w;
      entry.h = h;
    }
  }
  return entry.texture ? &entry : nullptr;
}

TTF_Font* Painter::Font(int pixelSize) {
  if (!fontOpened_) {
    fontOpened_ = true;
    const std::string path = assetsDir_ + "/" + kFontFile;
    std::string error;
    if (!IsRegularFile(path)) {
      report_("font: " + path + " is missing or not a regular file");
    } else if (!ReadWholeFile(path, fontBytes_, error)) {
      report_("font: " + error);
    } else {
      SDL_RWops* bytes = SDL_RWFromConstMem(fontBytes_.data(), int(fontBytes_.size()));
      font_.reset(bytes ? TTF_OpenFontRW(bytes, 1, pixelSize) : nullptr);
      if (!font_) report_(SdlFailure("TTF_OpenFont(" + path + ")"));
      fontSize_ = pixelSize;
#ifdef __EMSCRIPTEN__
      // A phone's screen has pixels too fine for hinting to matter, and the
      // page's font comes without it: glyphs are drawn sooner unhinted.
      if (font_) TTF_SetFontHinting(font_.get(), TTF_HINTING_NONE);
#endif
    }
  }
  if (!font_) return nullptr;
  if (pixelSize != fontSize_) {
    if (TTF_SetFontSize(font_.get(), pixelSize) != 0) {
      report_(SdlFailure("TTF_SetFontSize(" + std::to_string(pixelSize) + ")"));
      return nullptr;
    }
    fontSize_ = pixelSize;
  }
  return font_.get();
}

int Painter::LineSkip(int pixelSize) {
  if (auto it = lineSkips_.find(pixelSize); it != lineSkips_.end()) return it->second;
  TTF_Font* font = Font(pixelSize);
  if (!font) return -1;
  return lineSkips_[pixelSize] = TTF_FontLineSkip(font);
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
  // White at every alpha, the same bytes in either order of the colour
  // channels: on a GPU renderer the line takes the pictures' order (that of
  // PNGs), and the software renderer, which blends each order with a
  // rounding of its own, keeps the font's.
  const Uint32 format = software_ ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
  entry.texture.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h));
  if (!entry.texture || SDL_UpdateTexture(entry.texture.get(), nullptr, surface->pixels, surface->pitch) != 0) {
    report_(SdlFailure("SDL_CreateTexture"));
    entry.texture.reset();
    return entry;
  }
  entry.w = surface->w;
  entry.h = surface->h;
  return entry;
}

void Painter::ForgetUnused() {
  auto unused = [&](const auto& entry) { return entry.second.lastUsed != frame_; };
  if (textLines_.size() > kTextCacheSoftLimit) std::erase_if(textLines_, unused);
  if (scaled_.size() > kScaledCacheSoftLimit) std::erase_if(scaled_, unused);
}

}  // namespace platform::sdl
