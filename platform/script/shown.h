#pragma once
// What a player would see of the screen tree, for scripts' checks and dumps.

#include "platform/json.h"
#include "platform/runtime.h"

namespace platform::script {

// Shown in the tree, not faded out by its panels, and on the screen.
bool IsVisible(const Runtime& runtime, const ScreenObject& object);

// The first visible object drawn after `object` and its subtree that draws
// something over part of its rectangle; nullptr when none does.
const ScreenObject* DrawnOver(const Runtime& runtime, const ScreenObject& object);

// Every visible object in drawing order: path, name, rectangle, opacity and
// its picture, text, bar value and button state when it has them.
json::Value DumpShown(const Runtime& runtime);

}  // namespace platform::script
