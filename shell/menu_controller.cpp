#include "shell/menu_controller.h"

#include "services/ads_manager.h"
#include "shell/ai_mode_controller.h"
#include "shell/my_scene_manager.h"
#include "shell/screen_panel.h"
#include "shell/sound_manager.h"

namespace shell {

namespace {

void OfferInterstitial() {
  if (services::AdsManager::Instance) services::AdsManager::Instance->ShowAdmobInterstitial();
}

}  // namespace

void MenuController::ShowMenu() { ShowPanel(Menu); }

void MenuController::HideMenu() { HidePanel(Menu); }

void MenuController::OnSingleModeClick() {
  HideMenu();
  MySceneManager* app = MySceneManager::instance;
  if (app) {
    app->ModeGamePlay = game::GameMode::OnePlayer;
    if (app->AiModeController) app->AiModeController->ShowScreen();
  }
  PlayClick();
  OfferInterstitial();
}

void MenuController::OnTwoModeClick() {
  HideMenu();
  MySceneManager* app = MySceneManager::instance;
  if (app) {
    app->ModeGamePlay = game::GameMode::TwoPlayer;
    if (app->PlayGameController) app->PlayGameController->ShowScreen();
  }
  PlayClick();
  OfferInterstitial();
}

void MenuController::OnPuzzleModeClick() {
  OfferInterstitial();
  HideMenu();
  MySceneManager* app = MySceneManager::instance;
  if (app) {
    app->ModeGamePlay = game::GameMode::Puzzle;
    app->StartFirstUnsolvedPuzzle();
  }
  PlayClick();
}

void MenuController::OnSettingClick() { PlayClick(); }

void MenuController::Register(platform::Registry& registry) {
  registry.Add<MenuController>("MenuController")
      .Setting("Menu", &MenuController::Menu)
      .Handler("ShowMenu", &MenuController::ShowMenu)
      .Handler("HideMenu", &MenuController::HideMenu)
      .Handler("OnSingleModeClick", &MenuController::OnSingleModeClick)
      .Handler("OnTwoModeClick", &MenuController::OnTwoModeClick)
      .Handler("OnPuzzleModeClick", &MenuController::OnPuzzleModeClick)
      .Handler("OnSettingClick", &MenuController::OnSettingClick);
}

}  // namespace shell
