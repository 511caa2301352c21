#include "shell/ui_manager_consent.h"

#include "platform/runtime.h"

namespace shell {

bool UIManagerConsent::canStartLoading = false;

void UIManagerConsent::OnFirstFrame() {
  canStartLoading = false;
  currentTime = 0;
  BeforeLoading();
}

void UIManagerConsent::BeforeLoading() {
  platform::Preferences& prefs = Rt().Prefs();
  if (prefs.GetInt(kFirstTimeKey, 0) == 0) {
    // Stored before the answer: a player who closes the game here is not
    // asked again, and the adverts stay non-personalised.
    prefs.SetInt(kFirstTimeKey, 1);
    if (ConsentPanel) ConsentPanel->Show();
    return;
  }
  if (ConsentPanel) ConsentPanel->Hide();
  canStartLoading = true;
}

void UIManagerConsent::StartLoading() {
  if (ConsentPanel) ConsentPanel->Hide();
  canStartLoading = true;
}

void UIManagerConsent::GoToMenu() { Rt().LoadScreenSet(1); }

void UIManagerConsent::GoToMenuAfterLoading() { GoToMenu(); }

void UIManagerConsent::OnFrame() {
  if (!canStartLoading) return;
  // Tested before the division, so a maxTime of 0 goes straight on.
  if (currentTime >= maxTime) {
    GoToMenu();
    return;
  }
  currentTime += Rt().Time().DeltaTime();
  if (slider) slider->value = currentTime / maxTime;
}

void UIManagerConsent::Register(platform::Registry& registry) {
  registry.Add<UIManagerConsent>("UIManagerConsent")
      .Setting("ConsentPanel", &UIManagerConsent::ConsentPanel)
      .Setting("maxTime", &UIManagerConsent::maxTime)
      .Setting("slider", &UIManagerConsent::slider)
      .Handler("BeforeLoading", &UIManagerConsent::BeforeLoading)
      .Handler("StartLoading", &UIManagerConsent::StartLoading)
      .Handler("GoToMenu", &UIManagerConsent::GoToMenu)
      .Handler("GoToMenuAfterLoading", &UIManagerConsent::GoToMenuAfterLoading);
}

}  // namespace shell
