#pragma once
// The start-up screen (screen set 0): on the first start a panel asks
// whether adverts may be personalised; then a loading bar runs for
// `maxTime` seconds and the main screen set follows.

#include <string_view>

#include "platform/controller.h"
#include "platform/registry.h"

namespace shell {

class UIManagerConsent : public platform::Controller {
 public:
  // Records that the consent panel has been shown (absent = 0).
  static constexpr std::string_view kFirstTimeKey = "firstTime";

  platform::ScreenObject* ConsentPanel = nullptr;
  float maxTime = 0;  // from the screen description
  float currentTime = 0;
  platform::ProgressBar* slider = nullptr;
  // The bar may run.
  static bool canStartLoading;

  void OnFirstFrame() override;
  void OnFrame() override;

  void BeforeLoading();
  void StartLoading();
  void GoToMenu();
  void GoToMenuAfterLoading();

  static void Register(platform::Registry& registry);
};

}  // namespace shell
