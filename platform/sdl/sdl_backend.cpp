#include "platform/sdl/sdl_backend.h"

#include <cstdio>

#include "platform/sdl/open_url.h"

namespace platform::sdl {

SdlBackend::SdlBackend(const BackendConfig& config) : config_(config), report_(config.report) {}

SdlBackend::~SdlBackend() {
  // Everything that holds SDL objects goes before the libraries stop.
  window_.reset();
  canvas_.reset();
  audio_.reset();
}

std::unique_ptr<SdlBackend> SdlBackend::OpenHeadless(const BackendConfig& config, std::string& error) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend(config));
  backend->libraries_ = SdlLibraries::Start(false, error);
  if (!backend->libraries_) return nullptr;
  backend->audio_ = std::make_unique<Audio>(config.assetsDir + "/sounds", backend->report_);
  backend->canvas_ = std::make_unique<OffscreenCanvas>(config.assetsDir, backend->report_);
  return backend;
}

std::unique_ptr<SdlBackend> SdlBackend::OpenWindow(const BackendConfig& config, std::string& error) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend(config));
  backend->libraries_ = SdlLibraries::Start(true, error);
  if (!backend->libraries_) return nullptr;
  backend->window_ =
      GameWindow::Open(config.title, config.width, config.height, config.assetsDir, backend->report_, error);
  if (!backend->window_) return nullptr;
  backend->audio_ = std::make_unique<Audio>(config.assetsDir + "/sounds", backend->report_);
  // (Opening it, and decoding the music, would hold up the first picture; a
  // browser starts sound only after the player's first touch anyway.)
  backend->audio_->OpenDeviceAtFirstPlay();
  backend->canvas_ = std::make_unique<OffscreenCanvas>(config.assetsDir, backend->report_);
  backend->pacer_ = std::make_unique<FramePacer>(config.framesPerSecond);
  return backend;
}

InputFrame SdlBackend::PollInput() { return window_ ? window_->PollInput() : InputFrame{}; }

void SdlBackend::Present(const DrawList& frame) {
  if (!window_) return;
  // A frame that changed the picture may be followed by more changes (a
  // step that acts on the frames' own count); one that changed nothing waits.
  lastIdle_ = window_->Present(frame) ? 0 : idleAllowed_;
  lastFrame_ = pacer_->EndFrame(lastIdle_);
  idleAllowed_ = 0;
}

void SdlBackend::Wake() {
  // An event of no kind the window reads: the wait ends, nothing else happens.
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  // Refused only when the queue is full, and a full queue ends the wait too.
  SDL_PushEvent(&event);
}

bool SdlBackend::EventsWaiting() {
  SDL_PumpEvents();
  return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

bool SdlBackend::SaveScreenshot(const DrawList& frame, const std::string& pngPath, std::string& error) {
  return canvas_->SavePng(frame, pngPath, error);
}

int SdlBackend::LoadSound(const std::string& name, std::string& error) { return audio_->Load(name, error); }
void SdlBackend::PlaySound(int handle, bool loop) { audio_->Play(handle, loop); }
void SdlBackend::StopSound(int handle) { audio_->Stop(handle); }

bool SdlBackend::OpenUrl(const std::string& address, std::string& error) {
  if (window_) return OpenWebAddress(address, error);
  if (!CheckWebAddress(address, error)) return false;
  report_("headless: not opening " + address);
  return true;
}

std::string SdlBackend::FrameRateSummary() const {
  if (!pacer_) return "headless: no window frames";
  const double elapsed = pacer_->Elapsed();
  char line[200];
  std::snprintf(line, sizeof line, "%llu frames in %.1f s, %.1f frames/s, slowest %.1f ms, %llu late, %llu idle",
                static_cast<unsigned long long>(pacer_->Frames() + pacer_->IdleFrames()), elapsed,
                elapsed > 0 ? double(pacer_->Frames() + pacer_->IdleFrames()) / elapsed : 0.0,
                pacer_->SlowestFrame() * 1000, static_cast<unsigned long long>(pacer_->LateFrames()),
                static_cast<unsigned long long>(pacer_->IdleFrames()));
  return "window (" + window_->Describe() + "): " + line;
}

}  // namespace platform::sdl
