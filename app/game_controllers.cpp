/*
 * Fills the registry with controller types in two stages. RegisterGameControllers registers the
 * types of the start's screens directly, then gives the registry a function that registers the
 * others when a later screen needs them. The registry passed in is the only state involved.
 */
#include "app/game_controllers.h"

#include "game/cell_base.h"
#include "game/play_game_controller.h"
#include "platform/notice.h"
#include "services/ads_manager.h"
#include "services/game_center_script.h"
#include "services/leaderboard_panel.h"
#include "shell/ai_mode_controller.h"
#include "shell/level_controller.h"
#include "shell/map_box_controller.h"
#include "shell/map_controller.h"
#include "shell/map_editor_controller.h"
#include "shell/menu_controller.h"
#include "shell/my_scene_manager.h"
#include "shell/popup_controller.h"
#include "shell/progress_notice.h"
#include "shell/result_card.h"
#include "shell/setting_controller.h"
#include "shell/sound_manager.h"
#include "shell/ui_manager_consent.h"

namespace app {

namespace {

// The types of the screens after the start's, described once one is named.
void RegisterLaterControllers(platform::Registry& registry) {
  // A controller that the start's screens attach belongs in RegisterGameControllers instead; one
  // for a later screen goes in this list, with its header included above.
  platform::Notice::Register(registry);
  services::GameCenterScript::Register(registry);
  services::LeaderboardPanel::Register(registry);
  shell::MySceneManager::Register(registry);
  shell::ProgressNotice::Register(registry);
  shell::MenuController::Register(registry);
  shell::AiModeController::Register(registry);
  shell::PopupController::Register(registry);
  shell::ResultCard::Register(registry);
  shell::SoundManager::Register(registry);
  shell::SettingController::Register(registry);
  shell::MapController::Register(registry);
  shell::MapBoxController::Register(registry);
  shell::LevelController::Register(registry);
  shell::MapEditorController::Register(registry);
  // ChessEdit has no header of its own name among the includes; its declaration arrives through
  // another one.
  shell::ChessEdit::Register(registry);
  game::PlayGameController::Register(registry);
  game::CellBase::Register(registry);
}

}  // namespace

void RegisterGameControllers(platform::Registry& registry) {
  // The start's screens (the consent panel and the loading bar, before the
  // first picture) use these.
  shell::UIManagerConsent::Register(registry);
  services::AdsManager::Register(registry);
  // The function itself is passed, not called here, so its registrations stay out of the start's
  // own work.
  registry.AddLater(RegisterLaterControllers);
}

}  // namespace app
