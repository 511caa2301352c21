#pragma once
// Opening a web address in the system browser.

#include <string>

namespace platform::sdl {

// Only http and https addresses without spaces or control characters are
// handed on: an address from data must not open local files or programs.
// False with a one-line `error` for any other.
bool CheckWebAddress(const std::string& address, std::string& error);

// Hands `address` to SDL_OpenURL, which passes it to the system's opener
// as one argument (no shell).
bool OpenWebAddress(const std::string& address, std::string& error);

}  // namespace platform::sdl
