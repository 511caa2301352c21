#pragma once
// An image in memory drawn by the software renderer with the same Painter
// as the window: screenshots without a display.

#include <memory>
#include <string>

#include "platform/draw_list.h"
#include "platform/sdl/painter.h"

namespace platform::sdl {

class OffscreenCanvas {
 public:
  OffscreenCanvas(std::string assetsDir, Reporter& report);

  // Paints `frame` at its reference size and writes it as PNG, atomically
  // (platform/files.h), so a reader never sees half an image.
  bool SavePng(const DrawList& frame, const std::string& pngPath, std::string& error);

 private:
  bool Prepare(int width, int height, std::string& error);

  std::string assetsDir_;
  Reporter& report_;
  // Declared before the renderer and painter: they are destroyed first.
  Handle<SDL_Surface> surface_;
  Handle<SDL_Renderer> renderer_;
  std::unique_ptr<Painter> painter_;
};

}  // namespace platform::sdl
