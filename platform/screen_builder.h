#pragma once
// Turns one screen description (see assets/screens/README.md) into screen
// objects with their widgets, controllers, bindings and settings. Used by
// the Runtime; everything it builds stays detached until the whole
// description has been checked.

#include <memory>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/registry.h"
#include "platform/screen_object.h"

namespace platform {

class Runtime;

// Pictures and sounds of the runtime's assets, for settings being applied;
// how object references resolve is left to the subclass.
class AssetSettingContext : public SettingContext {
 public:
  explicit AssetSettingContext(Runtime& runtime) : runtime_(runtime) {}
  bool FindPicture(std::string_view name, Picture& picture, std::string& error) override;
  bool FindSound(std::string_view name, bool loop, AudioSource& sound, std::string& error) override;

 protected:
  Runtime& runtime_;
};

class ScreenBuilder {
 public:
  ScreenBuilder(Runtime& runtime, Registry& registry, std::string file)
      : runtime_(runtime), registry_(registry), topFile_(std::move(file)), file_(&topFile_) {}

  // On failure `error` is "FILE:LINE: OBJECT PATH: what is wrong", FILE
  // being the included file when the entry comes from one.
  bool Build(const json::Value& doc, std::vector<std::unique_ptr<ScreenObject>>& roots,
             std::vector<Controller*>& controllers, Color& background, std::string& error);

  // Applies a controller's settings object; `error` names the setting.
  static bool ApplySettings(Controller& c, const ControllerTypeInfo& type, const json::Value& settings,
                            SettingContext& context, std::string& error, const json::Value** failedAt = nullptr);

 private:
  struct PendingBinding {
    ScreenObject* object;
    const json::Value* binding;
    const std::string* file;
    std::vector<Binding>* into;
    const char* what;  // "button.on_press", for messages
  };
  struct PendingController {
    Controller* controller;
    const json::Value* entry;
    const std::string* file;
  };
  class Context;

  // Builds the entries of an "objects" or "children" list into `out`,
  // replacing each {"include": PATH} by the objects of that file.
  bool BuildList(const json::Value& list, ScreenObject* parent, std::vector<std::unique_ptr<ScreenObject>>& out);
  bool Include(const json::Value& entry, ScreenObject* parent, std::vector<std::unique_ptr<ScreenObject>>& out);
  std::unique_ptr<ScreenObject> BuildObject(const json::Value& v, ScreenObject* parent);
  bool Fail(const json::Value& at, const ScreenObject* object, const std::string& what);
  bool ReadWidgets(const json::Value& v, ScreenObject& o);
  // Queues widget[key], a binding or a list of them, to be bound into `into`.
  bool Bindings(const json::Value& widget, const char* key, ScreenObject& o, std::vector<Binding>& into,
                const char* what);
  bool Bind(const PendingBinding& pending, SettingContext& context);

  Runtime& runtime_;
  Registry& registry_;
  std::string topFile_;
  const std::string* file_;                // the file being read
  std::vector<std::string> including_;     // include paths being expanded, outermost first
  std::vector<std::unique_ptr<std::string>> includedFiles_;  // names the pending entries point at
  std::string error_;
  std::vector<std::unique_ptr<ScreenObject>>* roots_ = nullptr;
  std::vector<PendingBinding> bindings_;
  std::vector<PendingController> controllers_;
};

}  // namespace platform
