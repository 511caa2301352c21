#pragma once
// Screen objects form a tree. Each has a name, can be shown or hidden, and
// sits at a local position: the offset of its centre from its parent's
// centre (a root's parent is the whole screen), in reference pixels with y
// downward, multiplied by the parent's scale. Widgets and controllers hang
// on objects. Objects are created, copied and destroyed through Runtime.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controller.h"
#include "platform/ref.h"
#include "platform/widgets.h"

namespace platform {

class ScreenObject : public Referable {
 public:
  explicit ScreenObject(std::string objectName) : name(std::move(objectName)) { ++instances_; }
  ScreenObject(const ScreenObject&) = delete;
  ScreenObject& operator=(const ScreenObject&) = delete;
  ~ScreenObject();

  std::string name;
  bool shown = true;
  Vec2 position;
  float scale = 1;
  // Drawn upside down, with its subtree: half a turn about its centre, so
  // that a player across the table reads it. Taps land as on its
  // unturned rectangle, which is the same.
  bool turned = false;
  Vec2 size;
  // Kept (with its subtree) when another screen set is loaded. Marking an
  // object below a root lifts it to a root of its own at that load.
  bool survivesLoad = false;

  std::optional<Panel> panel;
  std::optional<PictureElement> picture;
  std::optional<TextElement> text;
  std::optional<ProgressBar> bar;
  std::optional<Button> button;

  void Show() { shown = true; }
  void Hide() { shown = false; }
  // Shown, and so are all its ancestors: only then does it draw, take
  // touches and get per-frame steps.
  bool ShownInTree() const;
  bool Destroyed() const { return destroyed_; }
  // Screen objects alive in this process (made and not yet freed).
  static long Instances() { return instances_; }

  ScreenObject* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<ScreenObject>>& Children() const { return children_; }
  // A descendant by relative path "child/grandchild"; nullptr if none.
  ScreenObject* Find(std::string_view path) const;
  // Names from the root down, joined by '/'.
  std::string Path() const;

  // Size taken from the picture element's picture.
  void SetNaturalSize();

  const std::vector<std::unique_ptr<Controller>>& Controllers() const { return controllers_; }
  // The first controller of type T on this object, or nullptr.
  template <class T>
  T* Get() const {
    for (const auto& c : controllers_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // Every controller of type T on this object and its descendants, in tree order.
  template <class T>
  std::vector<T*> GetAllBelow() const {
    std::vector<T*> out;
    CollectBelow<T>(out);
    return out;
  }

 private:
  friend class Runtime;
  friend class ScreenBuilder;

  template <class T>
  void CollectBelow(std::vector<T*>& out) const {
    if (T* t = Get<T>()) out.push_back(t);
    for (const auto& c : children_) c->CollectBelow<T>(out);
  }

  ScreenObject* parent_ = nullptr;
  std::vector<std::unique_ptr<ScreenObject>> children_;
  std::vector<std::unique_ptr<Controller>> controllers_;
  bool destroyed_ = false;
  static inline long instances_ = 0;  // the main thread's alone
};

}  // namespace platform
