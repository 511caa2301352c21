#pragma once
// A short notice ("Copied"): its object is shown with a text for a few
// seconds of real time, held game time or not, then hidden. Showing it again
// starts the seconds anew.

#include <string>

#include "platform/controller.h"
#include "platform/registry.h"
#include "platform/widgets.h"

namespace shell {

class Notice : public platform::Controller {
 public:
  platform::TextElement* Text = nullptr;
  float seconds = 2;

  void OnCreate() override;
  void Show(const std::string& text);

  static void Register(platform::Registry& registry);
};

}  // namespace shell
