#pragma once
// Paints a DrawList with an SDL renderer: the same code serves the window
// and the offscreen image, so a screenshot shows what a player sees.
// Pictures and rendered text lines are cached as textures of the renderer.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/draw_list.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_report.h"

namespace platform::sdl {

class Painter {
 public:
  // `assetsDir` holds pictures/NAME.png and fonts/DejaVuSans.ttf.
  Painter(SDL_Renderer* renderer, std::string assetsDir, Reporter& report);

  // Clears the whole output (the bars in the frame's clear colour), then
  // draws `frame` into the letterboxed reference area.
  void Paint(const DrawList& frame, const Letterbox& box);
  // The same for an output that holds `shown` (a canvas kept between
  // frames), painting only where `frame` differs from it: a clock's second
  // costs its own few pixels.
  // Returns the output pixels it painted (empty when nothing changed).
  SDL_Rect Repaint(const DrawList& shown, const DrawList& frame, const Letterbox& box);

 private:
  struct Texture {
    Handle<SDL_Texture> texture;  // null when the picture could not be loaded
    int w = 0, h = 0;
    std::uint64_t lastUsed = 0;
    Handle<SDL_Surface> source;   // kept for scaling, by a software renderer
  };

  // Fills the clip with the frame's clear colour, unless it is `cleared` to
  // it already, and draws the items that reach into it.
  void PaintInside(const DrawList& frame, const Letterbox& box, const SDL_Rect& clip, bool cleared);
  void Draw(const DrawPicture& item, const Letterbox& box);
  void Draw(const DrawRect& item, const Letterbox& box);
  void Draw(const DrawText& item, const Letterbox& box);
  // Each line of a text with the output rectangle it is copied to.
  template <class Line>
  void ForEachLine(const DrawText& item, const Letterbox& box, Line line);
  // The output pixels an item may touch (empty for one that draws nothing).
  SDL_Rect Bounds(const DrawItem& item, const Letterbox& box);
  const Texture& Picture(const std::string& name);
  // The picture scaled to w x h output pixels, made once; null if it cannot be.
  const Texture* Scaled(const std::string& name, const Texture& picture, int w, int h);
  const Texture& TextLine(const std::string& line, int pixelSize);
  // The font set to `pixelSize`, or null when it cannot be opened.
  TTF_Font* Font(int pixelSize);
  // The distance between the lines of a text, -1 without a font.
  int LineSkip(int pixelSize);
  // The texture a GPU renderer draws rects with, made at its first use;
  // null on the software renderer, or when it cannot be made.
  SDL_Texture* WhitePixel();
  void Tint(SDL_Texture* texture, const Color& color);
  // Copies (part of) a texture to `out`, upside down when turned.
  void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& out, bool turned);
  void Check(int result, const char* call);
  void ForgetUnused();

  SDL_Renderer* renderer_;
  std::string assetsDir_;
  Reporter& report_;
  std::uint64_t frame_ = 0;
  std::unordered_map<std::string, Texture> pictures_;
  // The software renderer (the window's picture, screenshots) scales a
  // picture anew at every copy, the whole of it however little of it the
  // clip lets through: there pictures are scaled once to the size they are
  // shown at, and copied as they are. A GPU renderer draws each order of a
  // texture's colour channels, and fills, with a shader of its own, compiled
  // at its first use: there text lines take the pictures' order, and rects
  // are a white pixel stretched and tinted, so that one shader draws all.
  bool software_ = false;
  bool whiteMade_ = false;
  Handle<SDL_Texture> white_;
  std::unordered_map<std::string, Texture> scaled_;  // key: name, '|', width, 'x', height
  std::unordered_map<std::string, Texture> textLines_;  // key: pixel size, '|', text
  // One face serves every size, set to a size as a line is rendered at it:
  // opening the face anew for each size costs more than the switch.
  bool fontOpened_ = false;
  std::string fontBytes_;         // the font file, which the face reads from
  Handle<TTF_Font> font_;         // null when the font could not be opened
  int fontSize_ = 0;              // the size the face is set to
  std::unordered_map<int, int> lineSkips_;  // by pixel size, so that laying out text switches no size
};

}  // namespace platform::sdl
