#pragma once
// A short notice ("Copied", "Signed in as ...", a fault of the storage, the
// level to solve first): its object is shown, with a text when one is given,
// for a few seconds of real time, so that a popup holding game time does not
// keep it up, then hidden. Showing it again starts its seconds anew.

#include <string>

#include "platform/controller.h"
#include "platform/registry.h"
#include "platform/widgets.h"

namespace platform {

class Notice : public Controller {
 public:
  TextElement* Text = nullptr;
  float seconds = 2;

  void OnCreate() override;
  // Shown with the text it holds.
  void Show();
  void Show(const std::string& text);
  // Hidden at once, its seconds dropped.
  void Hide();

  static void Register(Registry& registry);
};

}  // namespace platform
