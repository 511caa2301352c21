#pragma once
// The main menu: the three modes, the settings and a few links.

#include "platform/controller.h"
#include "platform/registry.h"
#include "platform/widgets.h"

namespace shell {

class MenuController : public platform::Controller {
 public:
  platform::Panel* Menu = nullptr;  // the menu panel
  // Shown while a match kept from an earlier run can be gone on with.
  platform::ScreenObject* Continue = nullptr;

  void ShowMenu();
  void HideMenu();
  void OnSingleModeClick();
  void OnTwoModeClick();
  void OnPuzzleModeClick();
  void OnSettingClick();
  // Goes on with the kept match exactly where it stood.
  void OnContinueClick();
  // Back to the start-up set, which asks about adverts again.
  void OnRateClick();
  void OnShareClick();
  void OnMoreGameClick();
  void OnFacebookClick();

  static void Register(platform::Registry& registry);
};

}  // namespace shell
