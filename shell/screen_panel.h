#pragma once
// Screens are shown and hidden, never destroyed: shown is fully opaque and
// taking touches, hidden fully transparent and letting them pass.

#include "platform/screen_object.h"
#include "platform/widgets.h"

namespace shell {

inline void ShowPanel(platform::Panel* panel) {
  if (!panel) return;
  panel->opacity = 1;
  panel->blocksTouches = true;
}

inline void HidePanel(platform::Panel* panel) {
  if (!panel) return;
  panel->opacity = 0;
  panel->blocksTouches = false;
}

inline platform::Panel* PanelOf(platform::ScreenObject* object) {
  return object && object->panel ? &*object->panel : nullptr;
}

inline bool PanelShown(const platform::Panel* panel) { return panel && panel->blocksTouches && panel->opacity > 0; }

}  // namespace shell
