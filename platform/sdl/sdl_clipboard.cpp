/*
 * Puts shared text on the system clipboard through SDL and reads it back, both before the call
 * returns.
 */
#include "platform/sdl/sdl_clipboard.h"

#include <SDL.h>

#include "platform/sdl/sdl_report.h"

namespace platform::sdl {

void SdlClipboard::Share(const std::string& text, Done done) {
  const bool copied = SDL_SetClipboardText(text.c_str()) == 0;
  if (done) done(copied ? ShareOutcome::Copied : ShareOutcome::Failed, copied ? "" : SdlFailure("SDL_SetClipboardText"));
}

std::optional<std::string> SdlClipboard::ClipboardText() const {
  char* text = SDL_GetClipboardText();  // an empty text, never null, when it fails
  if (!text) return std::nullopt;
  // SDL hands over a buffer the caller must free, so the text is copied first.
  std::string copy = text;
  SDL_free(text);
  return copy;
}

}  // namespace platform::sdl
