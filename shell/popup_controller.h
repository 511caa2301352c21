#pragma once
// The popups over the game screen: pause, and the end of a match won, lost
// or drawn. Each holds game time while it is up.

#include <vector>

#include "game/popup_kind.h"
#include "platform/controller.h"
#include "platform/registry.h"
#include "platform/screen_object.h"

namespace shell {

class PopupController : public platform::Controller {
 public:
  using PopUp = game::PopUp;

  platform::ScreenObject* Lose = nullptr;
  platform::ScreenObject* Win = nullptr;
  platform::ScreenObject* Pause = nullptr;
  platform::ScreenObject* Draw = nullptr;
  // Why the match was drawn, on the draw popup.
  platform::TextElement* DrawReason = nullptr;
  platform::ScreenObject* Setting = nullptr;
  PopUp State = PopUp::Pause;
  platform::TextElement* YourTime = nullptr;
  platform::TextElement* BestTime = nullptr;
  platform::ScreenObject* BestTimeRow = nullptr;  // BestTime with its label; hidden in a puzzle
  // The grade a solved puzzle will get, shown on the win popup of a puzzle.
  std::vector<platform::ScreenObject*> WinStars;
  platform::Picture StarOn;
  platform::Picture StarOff;

  void ShowPopup(PopUp popup);
  void HidePopup();
  void ButtonHome();
  void ButtonRetry();
  void ButtonNext();
  void ButtonSetting();
  void ButtonResume();
  // The settings panel was closed: opened from the pause popup, back to it.
  void SettingClosed();

  // The pause, win, lose or draw popup or the settings panel is up.
  bool AnyShown() const;

  static void Register(platform::Registry& registry);
};

}  // namespace shell
