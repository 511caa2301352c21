/*
 * Presses on the main menu become state on the shared MySceneManager instance, followed by a call
 * to the screen that comes next. The mode buttons set ModeGamePlay and open a screen, while
 * Continue restores mode, difficulty, level and map from the saved match before handing it to the
 * game screen. Sharing and links go to the platform instead. The shared instance and its
 * controllers may be absent, so they are tested before use.
 */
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

// The search resumes behind the inserted text, so a replacement that contains the placeholder is
// not expanded again and the loop ends. The placeholder must not be empty, since an empty one
// would be found at every step.
void Replace(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

// The page goes in last, so that a "{stars}" inside it would be left as it is. A total of 0 reads
// "0 stars"; only 1 takes the singular.
std::string ShareText(const std::string& line, int stars, const std::string& page) {
  std::string text = line;
  Replace(text, "{stars}", std::to_string(stars) + (stars == 1 ? " star" : " stars"));
  Replace(text, "{page}", page);
  return text;
}

void MenuController::ShowMenu() {
  ShowPanel(Menu);
  if (!Continue) return;
  MySceneManager* app = MySceneManager::instance;
  game::SavedMatch kept;
  // The read both answers whether a match can be resumed and fills kept, which is why the label is
  // built only after this has come out true.
  Continue->shown = app && app->PlayGameController && app->PlayGameController->ReadSavedMatchFile(kept);
  if (Emblem) Emblem->shown = !Continue->shown;
  if (!Continue->shown || !ContinueLabel) return;
  std::string label = kept.mode == game::GameMode::Puzzle ? ContinuePuzzleText : ContinueMatchText;
  // Levels count from 0 and the player's numbers from 1, so a kept level 11 reads "Continue puzzle
  // 12".
  Replace(label, "{level}", std::to_string(kept.level + 1));
  ContinueLabel->text = label;
}

void MenuController::HideMenu() { HidePanel(Menu); }

void MenuController::OnSingleModeClick() {
  HideMenu();
  MySceneManager* app = MySceneManager::instance;
  if (app) {
    // The mode is set before the next screen opens, so anything that reads it during the opening
    // sees the new value.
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
    // Two players go straight to the game screen. Difficult keeps its earlier value, which
    // BestTimeKey ignores in this mode.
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
  // The key is reset before the load, so that the start-up set finds it already at 0.
  Rt().Prefs().SetInt(UIManagerConsent::kFirstTimeKey, 0);
  Rt().LoadScreenSet(0);
}

void MenuController::OnShareClick() {
  PlayClick();
  MySceneManager* app = MySceneManager::instance;
  const std::string text = ShareText(ShareLine, app ? app->StarTotal() : 0, app ? app->FBURL : "");
  // The answer may come in a later frame, after the menu has gone.
  Rt().Sharing().Share(text, [menu = platform::Ref<MenuController>(this)](platform::ShareOutcome outcome,
                                                                          const std::string& error) {
    // The reference tests false once the menu is gone, and even the log is reached through the
    // menu, so this test has to come first.
    if (!menu) return;
    if (outcome == platform::ShareOutcome::Failed) menu->Rt().Log().Line("share: " + error);
    // The share sheet speaks for itself.
    if (outcome != platform::ShareOutcome::Shared && menu->ShareNotice)
      menu->ShareNotice->Show(outcome == platform::ShareOutcome::Copied ? "Copied" : "Could not copy");
  });
}

void MenuController::OnMoreGameClick() {
  PlayClick();
  if (MySceneManager::instance) Rt().OpenUrl(MySceneManager::instance->FBURL);
}

void MenuController::OnFacebookClick() {
  if (MySceneManager::instance) Rt().OpenUrl(MySceneManager::instance->FBURL);
}

void MenuController::OnContinueClick() {
  MySceneManager* app = MySceneManager::instance;
  game::SavedMatch kept;
  // The file is read again at the press, since it may have changed after ShowMenu looked. If it no
  // longer yields a match, the button gives its place back to the emblem.
  if (!app || !app->PlayGameController || !app->PlayGameController->ReadSavedMatchFile(kept)) {
    if (Continue) Continue->Hide();
    if (Emblem) Emblem->Show();
    return;
  }
  PlayClick();
  app->ModeGamePlay = kept.mode;
  app->Difficult = kept.difficulty;
  app->CurrentLevel = kept.level;
  // Levels count from 0 and maps from 1: with 20 levels per map, level 25 gives 25 / 20 + 1 = 2.
  app->CurrentMap = kept.level / app->LevelPerMap + 1;
  // This looks the record up by CurrentLevel, so it must follow that assignment.
  app->SelectCurrentLevelRecord();
  // The menu stays up when the match cannot be continued, so the player is not left without a
  // screen.
  if (app->PlayGameController->ContinueMatch(kept)) HideMenu();
}

void MenuController::Register(platform::Registry& registry) {
  // Texts given for ContinuePuzzleText and ShareLine must spell {level}, {stars} and {page}
  // exactly, as Replace leaves other spellings untouched.
  registry.Add<MenuController>("MenuController")
      .Setting("Menu", &MenuController::Menu)
      .Setting("Continue", &MenuController::Continue)
      .Setting("ContinueLabel", &MenuController::ContinueLabel)
      .Setting("ContinueMatchText", &MenuController::ContinueMatchText)
      .Setting("ContinuePuzzleText", &MenuController::ContinuePuzzleText)
      .Setting("Emblem", &MenuController::Emblem)
      .Setting("ShareLine", &MenuController::ShareLine)
      .Setting("ShareNotice", &MenuController::ShareNotice)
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
