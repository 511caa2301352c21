#pragma once
// Every controller class the screen descriptions may attach, by name.

#include "platform/registry.h"

namespace app {

void RegisterGameControllers(platform::Registry& registry);

}  // namespace app
