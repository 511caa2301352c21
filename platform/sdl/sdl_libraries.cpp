/*
 * Starts SDL, then SDL_image and SDL_ttf, noting each success in a flag, so that after a failure
 * halfway the destructor stops just what was started.
 */
#include "platform/sdl/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/sdl/sdl_report.h"

namespace platform::sdl {

std::unique_ptr<SdlLibraries> SdlLibraries::Start(bool video, std::string& error) {
  std::unique_ptr<SdlLibraries> libraries(new SdlLibraries);
  if (SDL_Init(video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) != 0) {
    error = SdlFailure("SDL_Init");
    return nullptr;
  }
  libraries->sdl_ = true;
  // Pictures are stretched smoothly, in the window and in screenshots alike.
  if (!SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear")) {
    error = "SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY) refused";
    return nullptr;
  }
  // IMG_Init returns the formats that are ready, not an error code, so the PNG bit is tested.
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    error = SdlFailure("IMG_Init(IMG_INIT_PNG)");
    return nullptr;
  }
  libraries->image_ = true;
  if (TTF_Init() != 0) {
    error = SdlFailure("TTF_Init");
    return nullptr;
  }
  libraries->ttf_ = true;
  return libraries;
}

SdlLibraries::~SdlLibraries() {
  // Reverse order of starting: SDL goes last because the other two use it.
  if (ttf_) TTF_Quit();
  if (image_) IMG_Quit();
  if (sdl_) SDL_Quit();
}

}  // namespace platform::sdl
