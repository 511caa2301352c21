#pragma once
// The Backend served by SDL2: a game window, or (headless) no window at all
// with screenshots drawn offscreen and sounds checked but silent.

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/sdl_libraries.h"

namespace platform::sdl {

struct BackendConfig {
  std::string assetsDir;        // holds pictures/, sounds/, fonts/
  std::string title = "Chess";  // window title
  int width = 720;              // reference resolution
  int height = 1280;
  double framesPerSecond = 60;
  ReportLine report;  // one line per failure
};

class SdlBackend final : public Backend {
 public:
  // Null and a one-line `error` when SDL cannot start or open the window.
  static std::unique_ptr<SdlBackend> OpenWindow(const BackendConfig& config, std::string& error);
  static std::unique_ptr<SdlBackend> OpenHeadless(const BackendConfig& config, std::string& error);
  ~SdlBackend() override;

  InputFrame PollInput() override;
  // In a window: draws the frame and shows it (unless the window shows it
  // already), then waits for the frame's end, idling when allowed.
  void Present(const DrawList& frame) override;
  // The next Present may idle up to `seconds` (waking for any event) if
  // it shows nothing new: a still screen costs next to nothing. Each
  // Present uses up the allowance.
  void AllowIdle(double seconds) { idleAllowed_ = seconds; }
  // The idle wait the last Present was allowed (0 when it painted): the
  // next frame may be that much longer than a stall would be let be.
  double LastIdleSeconds() const { return lastIdle_; }
  bool SaveScreenshot(const DrawList& frame, const std::string& pngPath, std::string& error) override;
  int LoadSound(const std::string& name, std::string& error) override;
  void PlaySound(int handle, bool loop) override;
  void StopSound(int handle) override;
  // Headless runs never start a browser: the address is checked and logged.
  bool OpenUrl(const std::string& address, std::string& error) override;

  // Ends an idle wait at once; callable from any thread (a reader of
  // another program's lines that has one for the game).
  void Wake();
  // Input or a window event is queued for the next PollInput.
  bool EventsWaiting();

  // Length of the last presented frame in seconds (window only; 0 headless).
  double LastFrameSeconds() const { return lastFrame_; }
  // A line such as "window (opengl, 720 x 1280 pixels): 600 frames in 10.0 s,
  // 60.0 frames/s, slowest 17.1 ms, 0 late".
  std::string FrameRateSummary() const;

 private:
  explicit SdlBackend(const BackendConfig& config);

  BackendConfig config_;
  Reporter report_;
  std::unique_ptr<SdlLibraries> libraries_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<OffscreenCanvas> canvas_;
  std::unique_ptr<GameWindow> window_;  // null when headless
  std::unique_ptr<FramePacer> pacer_;
  double lastFrame_ = 0;
  double idleAllowed_ = 0;
  double lastIdle_ = 0;
};

}  // namespace platform::sdl
