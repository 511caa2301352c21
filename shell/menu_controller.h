#pragma once
// The main menu: the three modes, the settings and a few links.

#include "platform/controller.h"
#include "platform/registry.h"
#include "platform/widgets.h"

namespace shell {

class MenuController : public platform::Controller {
 public:
  platform::Panel* Menu = nullptr;  // the menu panel

  void ShowMenu();
  void HideMenu();
  void OnSingleModeClick();
  void OnTwoModeClick();
  void OnPuzzleModeClick();
  void OnSettingClick();

  static void Register(platform::Registry& registry);
};

}  // namespace shell
