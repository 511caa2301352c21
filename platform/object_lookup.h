#pragma once
// Finding screen objects by reference: "Root/Child/Leaf" from a root, a
// bare name anywhere in the trees, or a path relative to a base object.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen_object.h"

namespace platform {

using RootList = std::vector<std::unique_ptr<ScreenObject>>;

// With `strict`, a bare name must name exactly one object; `error` says what
// went wrong when nullptr is returned, starting "no object" when nothing matched.
ScreenObject* LookUp(std::initializer_list<const RootList*> trees, std::string_view reference, bool strict,
                     std::string& error);

// "." (the base itself), "./Child/Grandchild", "..", "../Sibling", "../../X".
bool IsRelativeReference(std::string_view reference);
ScreenObject* LookUpRelative(const ScreenObject* base, std::string_view reference, std::string& error);

}  // namespace platform
