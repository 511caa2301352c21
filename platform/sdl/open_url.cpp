/*
 * Passes an address to the system to open, but only after checking its form.
 */
#include "platform/sdl/open_url.h"

#include <SDL.h>

#include "platform/sdl/sdl_report.h"

namespace platform::sdl {

bool CheckWebAddress(const std::string& address, std::string& error) {
  bool web = address.starts_with("https://") || address.starts_with("http://");
  web = web && address.size() > address.find("://") + 3;
  // Unsigned, so that bytes above 0x7f do not count as negative and fail.
  for (unsigned char c : address) web = web && c > ' ' && c != 0x7f;
  if (!web) error = "refused to open \"" + address + "\": not an http or https address";
  return web;
}

bool OpenWebAddress(const std::string& address, std::string& error) {
  if (!CheckWebAddress(address, error)) return false;
  if (SDL_OpenURL(address.c_str()) != 0) {
    error = SdlFailure("SDL_OpenURL(" + address + ")");
    return false;
  }
  return true;
}

}  // namespace platform::sdl
