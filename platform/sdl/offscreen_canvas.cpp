/*
 * Paints a frame in memory with the software renderer and writes it as a PNG. SavePng first calls
 * Prepare, which keeps the surface, renderer and painter while the size stays the same and
 * rebuilds them when it changes. The picture is then encoded through an SDL_RWops whose callbacks
 * fill a string, and the file is written only if the encoding succeeded.
 */
#include "platform/sdl/offscreen_canvas.h"

#include <cstring>

#include <SDL_image.h>

#include "platform/files.h"

namespace platform::sdl {

namespace {

// SDL_image writes the PNG through these callbacks into a growing text.
struct PngBuffer {
  std::string* bytes;
  // Where the next write goes; a seek may move it back, but not past the end.
  std::size_t at = 0;
};

// data1 points at a local of EncodePng, so the stream must not be used after that returns.
PngBuffer& BufferOf(SDL_RWops* rw) { return *static_cast<PngBuffer*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL BufferSize(SDL_RWops* rw) { return static_cast<Sint64>(BufferOf(rw).bytes->size()); }

Sint64 SDLCALL BufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  PngBuffer& b = BufferOf(rw);
  const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(b.at) : BufferSize(rw);
  const Sint64 to = base + offset;
  // With 100 bytes written, seeking to 100 is allowed and 101 is refused, so no write can leave a
  // gap. SDL_SetError returns -1.
  if (to < 0 || to > BufferSize(rw)) return SDL_SetError("seek outside the PNG written so far");
  b.at = static_cast<std::size_t>(to);
  return to;
}

size_t SDLCALL BufferRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SDLCALL BufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  PngBuffer& b = BufferOf(rw);
  const std::size_t n = size * count;
  // Grows only by what passes the end: in 100 bytes, writing 20 at 10 overwrites in place, while
  // 20 at 90 makes the size 110.
  if (b.at + n > b.bytes->size()) b.bytes->resize(b.at + n);
  std::memcpy(b.bytes->data() + b.at, data, n);
  b.at += n;
  return count;
}

// Nothing to release: the string is the caller's, and EncodePng frees the stream.
int SDLCALL BufferClose(SDL_RWops*) { return 0; }

bool EncodePng(SDL_Surface& surface, std::string& png) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  PngBuffer buffer{&png};
  rw->size = BufferSize;
  rw->seek = BufferSeek;
  rw->read = BufferRead;
  rw->write = BufferWrite;
  rw->close = BufferClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &buffer;
  // The 0 keeps SDL_image from closing the stream; it is freed below whether or not the encoding
  // worked.
  const bool encoded = IMG_SavePNG_RW(&surface, rw, 0) == 0;
  SDL_FreeRW(rw);
  return encoded;
}

}  // namespace

OffscreenCanvas::OffscreenCanvas(std::string assetsDir, Reporter& report)
    : assetsDir_(std::move(assetsDir)), report_(report) {}

bool OffscreenCanvas::Prepare(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "screenshot of an empty frame (" + std::to_string(width) + " x " + std::to_string(height) + ")";
    return false;
  }
  if (surface_ && surface_->w == width && surface_->h == height) return true;
  // The painter uses the renderer, which draws on the surface, so they go in that order.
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
    // Otherwise the next call of the same size would take the early return above with no renderer
    // or painter.
    surface_.reset();
    return false;
  }
  painter_ = std::make_unique<Painter>(renderer_.get(), assetsDir_, report_);
  return true;
}

bool OffscreenCanvas::SavePng(const DrawList& frame, const std::string& pngPath, std::string& error) {
  if (!Prepare(frame.width, frame.height, error)) return false;
  // The default letterbox has scale 1 and no offset: one reference unit is one pixel.
  painter_->Paint(frame, Letterbox{});
  // Drawing may still be queued; this carries it out before the surface is encoded.
  SDL_RenderPresent(renderer_.get());

  // Encoded in memory, then written as every file is: a fresh temporary
  // file, never one reached through a link, renamed over the name.
  std::string png;
  if (!EncodePng(*surface_, png)) {
    error = SdlFailure("IMG_SavePNG_RW(" + pngPath + ")");
    return false;
  }
  return WriteFileAtomically(pngPath, png, error);
}

}  // namespace platform::sdl
