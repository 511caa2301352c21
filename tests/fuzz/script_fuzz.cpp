// Headless scripts: the parser either gives steps or names the bad line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script/script.h"

// Aborts when a refused script comes without an error text, or when an accepted one holds a step
// with a NUL byte in its name; other input ends quietly with 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<platform::script::Step> steps;
  std::string error;
  if (!platform::script::ParseScript(text, steps, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const platform::script::Step& step : steps)
    if (step.name.find('\0') != std::string::npos) std::abort();
  return 0;
}
