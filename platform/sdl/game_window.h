#pragma once
// The portrait, phone-shaped, resizable window: paints frames letterboxed
// into whatever size the player gives it, and reads its events.
//
// On the desktop the frames are painted into the window's own picture in
// memory, which stays from frame to frame: only the part of a frame that
// differs from the one before is painted again and handed to the display,
// so a clock's second costs its own few pixels. In a browser, and where the
// window has no such picture, each changed frame is painted whole by the
// system's renderer.

#include <memory>
#include <string>

#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/sdl/input_translator.h"
#include "platform/sdl/painter.h"

namespace platform::sdl {

class GameWindow {
 public:
  static std::unique_ptr<GameWindow> Open(const std::string& title, int refWidth, int refHeight,
                                          const std::string& assetsDir, Reporter& report, std::string& error);

  InputFrame PollInput();
  // Paints and shows the frame unless it is the one shown already (and the
  // window needs no repainting); true when it painted.
  bool Present(const DrawList& frame);
  // "opengl, 720 x 1280 pixels": which SDL renderer draws, at what size.
  std::string Describe() const;

 private:
  GameWindow(int refWidth, int refHeight, Reporter& report) : refWidth_(refWidth), refHeight_(refHeight), report_(report) {}

  // The software renderer on the window's picture (again after a resize,
  // which replaces the picture); false when the window has none.
  bool OpenPicture();
  bool PresentOnPicture(const DrawList& frame);

  int refWidth_, refHeight_;
  Reporter& report_;
  Handle<SDL_Window> window_;
  Handle<SDL_Renderer> renderer_;
  std::unique_ptr<Painter> painter_;  // destroyed before the renderer
  std::string assetsDir_;
  bool onPicture_ = false;          // frames are painted on the window's picture
  SDL_Surface* picture_ = nullptr;  // that picture, owned by the window; null until remade after a resize
  bool pictureHolds_ = false;       // the picture holds shown_
  InputTranslator input_;
  DrawList shown_;           // what the window shows
  bool mustPaint_ = true;    // uncovered, resized or never painted
};

}  // namespace platform::sdl
