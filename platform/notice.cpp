/*
 * Shows an object and lets a timer owned by the notice hide it again after the set seconds.
 */
#include "platform/notice.h"

#include "platform/runtime.h"

namespace platform {

void Notice::OnCreate() { Object().shown = false; }

void Notice::Show() {
  Object().shown = true;
  // Without this, showing at 0 and again at 1.5 would hide it at 2, not 3.5.
  Rt().Time().CancelOwner(this);
  Rt().Time().AfterUnscaled(this, seconds, [this] { Object().shown = false; });
}

void Notice::Show(const std::string& text) {
  if (Text) Text->text = text;
  Show();
}

void Notice::Hide() {
  Rt().Time().CancelOwner(this);
  Object().shown = false;
}

void Notice::Register(Registry& registry) {
  registry.Add<Notice>("Notice").Setting("Text", &Notice::Text).Setting("seconds", &Notice::seconds);
}

}  // namespace platform
