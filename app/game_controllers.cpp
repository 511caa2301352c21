#include "app/game_controllers.h"

#include "services/ads_manager.h"
#include "shell/ui_manager_consent.h"

namespace app {

void RegisterGameControllers(platform::Registry& registry) {
  shell::UIManagerConsent::Register(registry);
  services::AdsManager::Register(registry);
}

}  // namespace app
