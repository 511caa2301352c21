/*
 * Takes the player from the difficulty choice to the game screen, or back to the menu. Both ways
 * out hide this panel first, then show the next screen through the scene manager, and end with a
 * click sound. Without a scene manager the panel still closes, but nothing opens in its place.
 */
#include "shell/ai_mode_controller.h"

#include "platform/runtime.h"
#include "shell/menu_controller.h"
#include "shell/my_scene_manager.h"
#include "shell/screen_panel.h"
#include "shell/sound_manager.h"

namespace shell {

using Chess_Usercontrol::GameDifficulty;

void AiModeController::OnFrame() {
  // The key counts only while this panel is up, so Escape on another screen does not open the menu
  // from here.
  if (PanelShown(Screen) && Rt().KeyDown(platform::Key::Escape)) OnBackClick();
}

void AiModeController::ShowScreen() { ShowPanel(Screen); }

void AiModeController::HideScreen() { HidePanel(Screen); }

void AiModeController::OnSelectModeClick(int index) {
  MySceneManager* app = MySceneManager::instance;
  // The difficulty is stored before the game screen is shown, because showing that screen prepares
  // a match.
  if (app)
    app->Difficult = index == 1 ? GameDifficulty::Easy : index == 2 ? GameDifficulty::Normal : GameDifficulty::Hard;
  HideScreen();
  if (app && app->PlayGameController) app->PlayGameController->ShowScreen();
  PlayClick();
}

void AiModeController::OnBackClick() {
  HideScreen();
  MySceneManager* app = MySceneManager::instance;
  if (app && app->MenuController) app->MenuController->ShowMenu();
  PlayClick();
}

void AiModeController::Register(platform::Registry& registry) {
  registry.Add<AiModeController>("AiModeController")
      .Setting("Screen", &AiModeController::Screen)
      .Handler("ShowScreen", &AiModeController::ShowScreen)
      .Handler("HideScreen", &AiModeController::HideScreen)
      .Handler("OnSelectModeClick", &AiModeController::OnSelectModeClick)
      .Handler("OnBackClick", &AiModeController::OnBackClick);
}

}  // namespace shell
