#pragma once
// What the page shows, readable from the page's JavaScript: the browser
// test finds buttons and checks screens with it, as scripts do headless.

#include "platform/runtime.h"

namespace app {

// The runtime the page's `chess_shown` reads (null: none yet).
void ProbeRuntime(const platform::Runtime* runtime);

}  // namespace app
