#include "app/browser_probe.h"

#include <emscripten.h>

#include <string>

#include "platform/json.h"
#include "platform/script/shown.h"

namespace app {
namespace {
const platform::Runtime* probed = nullptr;
}  // namespace

void ProbeRuntime(const platform::Runtime* runtime) { probed = runtime; }

}  // namespace app

// The dump of a script's `dump` step (every visible object with its place in
// reference coordinates) as JSON text; "{}" before the game has started.
extern "C" EMSCRIPTEN_KEEPALIVE const char* chess_shown() {
  static std::string text;
  text = app::probed ? platform::json::Write(platform::script::DumpShown(*app::probed)) : "{}";
  return text.c_str();
}
