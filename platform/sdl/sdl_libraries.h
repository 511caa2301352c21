#pragma once
// SDL, SDL_image and SDL_ttf started for the life of one object.

#include <memory>
#include <string>

namespace platform::sdl {

class SdlLibraries {
 public:
  // `video` starts the video and event subsystems; without it nothing needs
  // a display. Null and a one-line `error` when a library cannot start.
  static std::unique_ptr<SdlLibraries> Start(bool video, std::string& error);
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;

 private:
  SdlLibraries() = default;
  bool sdl_ = false, image_ = false, ttf_ = false;
};

}  // namespace platform::sdl
