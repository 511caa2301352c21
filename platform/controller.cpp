/*
 * Gives a controller its defaults: drags are declined, and key queries go to the runtime with its
 * object.
 */
#include "platform/controller.h"

#include "platform/runtime.h"

namespace platform {

bool Controller::OnDragBegin(Vec2) { return false; }
void Controller::OnDragMove(Vec2) {}
void Controller::OnDragEnd(Vec2, bool) {}

bool Controller::KeyDown(Key key) const { return Rt().KeyDownFor(Object(), key); }

}  // namespace platform
