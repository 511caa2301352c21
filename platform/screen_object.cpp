/*
 * Answers questions about the object tree by following parent links up and child lists down, and
 * keeps the count of live objects right on destruction.
 */
#include "platform/screen_object.h"

#include "platform/controller.h"

namespace platform {

ScreenObject::~ScreenObject() { --instances_; }

bool ScreenObject::ShownInTree() const {
  for (const ScreenObject* o = this; o; o = o->parent_)
    if (!o->shown) return false;
  return !destroyed_;
}

// Descends one name at a time and takes the first child that matches, without backing up to a
// later sibling of the same name. An empty path gives nullptr, not this object.
ScreenObject* ScreenObject::Find(std::string_view path) const {
  const ScreenObject* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const ScreenObject* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<ScreenObject*>(at);
}

std::string ScreenObject::Path() const {
  std::string path = name;
  for (const ScreenObject* o = parent_; o; o = o->parent_) path = o->name + "/" + path;
  return path;
}

void ScreenObject::SetNaturalSize() {
  if (picture) size = {picture->picture.width, picture->picture.height};
}

}  // namespace platform
