#include "shell/menu_controller.h"

#include "platform/runtime.h"
#include "services/ads_manager.h"
#include "shell/ai_mode_controller.h"
#include "shell/map_controller.h"
#include "shell/my_scene_manager.h"
#include "shell/screen_panel.h"
#include "shell/setting_controller.h"
#include "shell/sound_manager.h"
#include "shell/ui_manager_consent.h"

namespace shell {

namespace {

void OfferInterstitial() {
  if (services::AdsManager::Instance) services::AdsManager::Instance->ShowAdmobInterstitial();
}

}  // namespace

void MenuController::ShowMenu() {
  ShowPanel(Menu);
  if (!Continue) return;
  MySceneManager* app = MySceneManager::instance;
  game::SavedMatch kept;
  Continue->shown = app && app->PlayGameController && app->PlayGameController->ReadSavedMatchFile(kept);
}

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
    if (app->MapController) app->MapController->ShowMap();
  }
  PlayClick();
}

void MenuController::OnSettingClick() {
  if (SettingController::Instance) SettingController::Instance->ShowSetting();
  PlayClick();
}

void MenuController::OnRateClick() {
  PlayClick();
  Rt().Prefs().SetInt(UIManagerConsent::kFirstTimeKey, 0);
  Rt().LoadScreenSet(0);
}

void MenuController::OnShareClick() { PlayClick(); }

void MenuController::OnMoreGameClick() { PlayClick(); }

void MenuController::OnFacebookClick() {
  if (MySceneManager::instance) Rt().OpenUrl(MySceneManager::instance->FBURL);
}

void MenuController::OnContinueClick() {
  MySceneManager* app = MySceneManager::instance;
  game::SavedMatch kept;
  if (!app || !app->PlayGameController || !app->PlayGameController->ReadSavedMatchFile(kept)) {
    if (Continue) Continue->Hide();
    return;
  }
  PlayClick();
  app->ModeGamePlay = kept.mode;
  app->Difficult = kept.difficulty;
  app->CurrentLevel = kept.level;
  app->CurrentMap = kept.level / app->LevelPerMap + 1;
  app->SelectCurrentLevelRecord();
  if (app->PlayGameController->ContinueMatch(kept)) HideMenu();
}

void MenuController::Register(platform::Registry& registry) {
  registry.Add<MenuController>("MenuController")
      .Setting("Menu", &MenuController::Menu)
      .Setting("Continue", &MenuController::Continue)
      .Handler("ShowMenu", &MenuController::ShowMenu)
      .Handler("HideMenu", &MenuController::HideMenu)
      .Handler("OnSingleModeClick", &MenuController::OnSingleModeClick)
      .Handler("OnTwoModeClick", &MenuController::OnTwoModeClick)
      .Handler("OnPuzzleModeClick", &MenuController::OnPuzzleModeClick)
      .Handler("OnSettingClick", &MenuController::OnSettingClick)
      .Handler("OnContinueClick", &MenuController::OnContinueClick)
      .Handler("OnRateClick", &MenuController::OnRateClick)
      .Handler("OnShareClick", &MenuController::OnShareClick)
      .Handler("OnMoreGameClick", &MenuController::OnMoreGameClick)
      .Handler("OnFacebookClick", &MenuController::OnFacebookClick);
}

}  // namespace shell
