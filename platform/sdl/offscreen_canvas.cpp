#include "platform/sdl/offscreen_canvas.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <SDL_image.h>

namespace platform::sdl {

OffscreenCanvas::OffscreenCanvas(std::string assetsDir, Reporter& report)
    : assetsDir_(std::move(assetsDir)), report_(report) {}

bool OffscreenCanvas::Prepare(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "screenshot of an empty frame (" + std::to_string(width) + " x " + std::to_string(height) + ")";
    return false;
  }
  if (surface_ && surface_->w == width && surface_->h == height) return true;
  painter_.reset();
  renderer_.reset();
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface_) {
    error = SdlFailure("SDL_CreateRGBSurfaceWithFormat");
    return false;
  }
  renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) {
    error = SdlFailure("SDL_CreateSoftwareRenderer");
    surface_.reset();
    return false;
  }
  painter_ = std::make_unique<Painter>(renderer_.get(), assetsDir_, report_);
  return true;
}

bool OffscreenCanvas::SavePng(const DrawList& frame, const std::string& pngPath, std::string& error) {
  if (!Prepare(frame.width, frame.height, error)) return false;
  painter_->Paint(frame, Letterbox{});
  SDL_RenderPresent(renderer_.get());

  const std::string temporary = pngPath + ".tmp";
  if (IMG_SavePNG(surface_.get(), temporary.c_str()) != 0) {
    error = SdlFailure("IMG_SavePNG(" + temporary + ")");
    std::remove(temporary.c_str());
    return false;
  }
  std::error_code failure;
  std::filesystem::rename(temporary, pngPath, failure);
  if (failure) {
    error = "cannot rename " + temporary + " to " + pngPath + ": " + failure.message();
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace platform::sdl
