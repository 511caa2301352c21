#pragma once
// The difficulty screen of a match against the computer.

#include "platform/controller.h"
#include "platform/registry.h"
#include "platform/widgets.h"

namespace shell {

class AiModeController : public platform::Controller {
 public:
  platform::Panel* Screen = nullptr;  // the difficulty screen's panel

  void OnFrame() override;

  void ShowScreen();
  void HideScreen();
  // 1 Easy, 2 Normal, any other index Hard.
  void OnSelectModeClick(int index);
  // Back to the menu without a match.
  void OnBackClick();

  static void Register(platform::Registry& registry);
};

}  // namespace shell
