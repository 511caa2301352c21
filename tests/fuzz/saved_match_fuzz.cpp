// The kept match's text. A text that reads is written back as one that
// reads and writes the same, and whose board the game judges the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/kept_match_check.h"
#include "game/saved_match.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  game::SavedMatch match, again;
  std::string error;
  if (!game::ReadSavedMatch(text, match, error)) {
    if (error.empty()) std::abort();  // every refusal says why
    return 0;
  }
  const std::string written = game::WriteSavedMatch(match);
  if (!game::ReadSavedMatch(written, again, error) || game::WriteSavedMatch(again) != written) std::abort();
  if (game::KeptMatchProblem(again) != game::KeptMatchProblem(match)) std::abort();
  return 0;
}
