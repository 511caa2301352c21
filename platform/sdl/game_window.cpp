#include "platform/sdl/game_window.h"

#include <algorithm>

#include <SDL_image.h>

namespace platform::sdl {
namespace {

// The window takes most of the display's height at the reference shape.
void InitialSize(int refWidth, int refHeight, Reporter& report, int& w, int& h) {
  SDL_Rect usable{0, 0, 0, 0};
  int available = 800;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
    report(SdlFailure("SDL_GetDisplayUsableBounds") + "; the window opens 800 pixels high");
  else if (usable.h > 0)
    available = usable.h * 85 / 100;
  h = std::clamp(available, 320, refHeight);
  w = h * refWidth / refHeight;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, int refWidth, int refHeight,
                                             const std::string& assetsDir, Reporter& report, std::string& error) {
  // Without a display SDL falls back to drivers that show nothing: a game
  // window nobody can see would look like a hang. Tests ask for them by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) && !asked) {
    error = std::string("no display to open the window on (SDL fell back to its ") + driver +
            " driver); use --headless, or set SDL_VIDEODRIVER=" + driver + " to run the window unseen";
    return nullptr;
  }
  std::unique_ptr<GameWindow> gw(new GameWindow(refWidth, refHeight, report));
  int w = 0, h = 0;
  InitialSize(refWidth, refHeight, report, w, h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
  // The page draws with SDL's OpenGL ES 2 renderer: a window made for it
  // from the start is not made again as the renderer opens.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  flags |= SDL_WINDOW_OPENGL;
#endif
  gw->window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
  if (!gw->window_) {
    error = SdlFailure("SDL_CreateWindow");
    return nullptr;
  }
  SDL_SetWindowMinimumSize(gw->window_.get(), refWidth / 4, refHeight / 4);
  gw->assetsDir_ = assetsDir;
#ifndef __EMSCRIPTEN__
  // The white knight is the window's icon. (A page has none: its manifest
  // names the icons.)
  const std::string iconPath = assetsDir + "/pictures/piece_white_knight.png";
  if (Handle<SDL_Surface> icon(IMG_Load(iconPath.c_str())); icon)
    SDL_SetWindowIcon(gw->window_.get(), icon.get());
  else
    report(SdlFailure("IMG_Load(" + iconPath + ")") + "; the window keeps the system's icon");
  // Frames go onto the window's own picture where it has one (game_window.h).
  gw->onPicture_ = gw->OpenPicture();
  if (gw->onPicture_) return gw;
  report(SdlFailure("SDL_GetWindowSurface") + "; every changed frame is painted whole");
#endif
  // No vsync: the frame pacer sets the rate, the same on a 60 Hz and a 144 Hz display.
  gw->renderer_.reset(SDL_CreateRenderer(gw->window_.get(), -1, SDL_RENDERER_ACCELERATED));
  if (!gw->renderer_) {
    report(SdlFailure("SDL_CreateRenderer(accelerated)") + "; trying the software renderer");
    gw->renderer_.reset(SDL_CreateRenderer(gw->window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!gw->renderer_) {
    error = SdlFailure("SDL_CreateRenderer");
    return nullptr;
  }
  gw->painter_ = std::make_unique<Painter>(gw->renderer_.get(), assetsDir, report);
  return gw;
}

bool GameWindow::OpenPicture() {
  painter_.reset();
  renderer_.reset();
  pictureHolds_ = false;
  // The system's own picture of the window, not a texture of a renderer
  // that would hand all of it to the display at every update.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  picture_ = SDL_GetWindowSurface(window_.get());
  if (!picture_) return false;
  renderer_.reset(SDL_CreateSoftwareRenderer(picture_));
  if (!renderer_) {
    picture_ = nullptr;
    return false;
  }
  painter_ = std::make_unique<Painter>(renderer_.get(), assetsDir_, report_);
  return true;
}

InputFrame GameWindow::PollInput() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  const Letterbox box = Letterbox::Fit(refWidth_, refHeight_, w, h);
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_WINDOWEVENT && event.window.event != SDL_WINDOWEVENT_MOVED &&
        event.window.event != SDL_WINDOWEVENT_ENTER && event.window.event != SDL_WINDOWEVENT_LEAVE)
      mustPaint_ = true;  // exposed, resized, shown, restored, focus: the system may have dropped the picture
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      picture_ = nullptr;  // replaced at the next frame
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) mustPaint_ = true;
    input_.Handle(event, box, w, h);
  }
  return input_.Finish();
}

bool GameWindow::PresentOnPicture(const DrawList& frame) {
  const Letterbox box = Letterbox::Fit(frame.width, frame.height, picture_->w, picture_->h);
  const SDL_Rect whole{0, 0, picture_->w, picture_->h};
  SDL_Rect changed = whole;
  if (pictureHolds_)
    changed = painter_->Repaint(shown_, frame, box);
  else
    painter_->Paint(frame, box);
  if (SDL_RenderFlush(renderer_.get()) != 0) report_(SdlFailure("SDL_RenderFlush"));
  // The picture holds the frame; an uncovered window needs all of it again.
  if (mustPaint_) changed = whole;
  if (!SDL_RectEmpty(&changed) && SDL_UpdateWindowSurfaceRects(window_.get(), &changed, 1) != 0)
    report_(SdlFailure("SDL_UpdateWindowSurfaceRects"));
  pictureHolds_ = true;
  shown_ = frame;
  mustPaint_ = false;
  return true;
}

bool GameWindow::Present(const DrawList& frame) {
  if (!mustPaint_ && frame == shown_) return false;
  if (onPicture_) {
    // After a resize, the new picture with a renderer and pictures of its own.
    if (!picture_ && !OpenPicture()) {
      report_(SdlFailure("SDL_GetWindowSurface") + " after a resize");
      return false;
    }
    return PresentOnPicture(frame);
  }
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0) {
    report_(SdlFailure("SDL_GetRendererOutputSize"));
    return false;
  }
  painter_->Paint(frame, Letterbox::Fit(frame.width, frame.height, w, h));
  SDL_RenderPresent(renderer_.get());
  shown_ = frame;
  mustPaint_ = false;
  return true;
}

}  // namespace platform::sdl

namespace platform::sdl {

std::string GameWindow::Describe() const {
  SDL_RendererInfo info{};
  const std::string name = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && info.name ? info.name : "unknown renderer";
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0) return name;
  return name + ", " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
}

}  // namespace platform::sdl
