#pragma once
// The portrait, phone-shaped, resizable window: paints frames letterboxed
// into whatever size the player gives it, and reads its events.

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

  int refWidth_, refHeight_;
  Reporter& report_;
  Handle<SDL_Window> window_;
  Handle<SDL_Renderer> renderer_;
  std::unique_ptr<Painter> painter_;  // destroyed before the renderer
  InputTranslator input_;
  DrawList shown_;           // what the window shows
  bool mustPaint_ = true;    // uncovered, resized or never painted
};

}  // namespace platform::sdl
