/*
 * Puts a text on screen and hides it again through a timer owned by the controller, started afresh
 * at each showing.
 */
#include "shell/notice.h"

#include "platform/runtime.h"

namespace shell {

void Notice::OnCreate() { Object().shown = false; }

void Notice::Show(const std::string& text) {
  if (Text) Text->text = text;
  Object().shown = true;
  // A timer left from an earlier call would hide the new text too soon.
  Rt().Time().CancelOwner(this);
  Rt().Time().AfterUnscaled(this, seconds, [this] { Object().shown = false; });
}

void Notice::Register(platform::Registry& registry) {
  registry.Add<Notice>("Notice").Setting("Text", &Notice::Text).Setting("seconds", &Notice::seconds);
}

}  // namespace shell
