#pragma once
// What the core asks of the machine it runs on. The SDL2 backend serves a
// window and an offscreen image; tests may serve a recording fake. Every
// operation that can fail returns false and fills `error` with one line.

#include <string>

#include "platform/draw_list.h"
#include "platform/input.h"

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;

  // Events since the last call, in reference coordinates.
  virtual InputFrame PollInput() = 0;
  // Shows a frame (a window backend draws it; an offscreen one may not).
  virtual void Present(const DrawList& frame) = 0;
  // Draws `frame` with the same painter into an image and writes it as PNG.
  virtual bool SaveScreenshot(const DrawList& frame, const std::string& pngPath, std::string& error) = 0;

  // Audio sources: loaded once from assets/sounds/NAME (.ogg or .wav), then
  // played from their start or stopped. A handle < 0 means "could not load".
  virtual int LoadSound(const std::string& name, std::string& error) = 0;
  virtual void PlaySound(int handle, bool loop) = 0;
  virtual void StopSound(int handle) = 0;

  // Hands `address` to the system's opener as a single argument, never
  // through a shell.
  virtual bool OpenUrl(const std::string& address, std::string& error) = 0;
};

}  // namespace platform
