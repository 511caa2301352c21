#pragma once
// Controllers make themselves known to screen descriptions by name:
//
//   registry.Add<UIManagerConsent>("UIManagerConsent")
//       .Handler("StartLoading", &UIManagerConsent::StartLoading)
//       .Setting("maxTime", &UIManagerConsent::maxTime)
//       .Setting("ConsentPanel", &UIManagerConsent::ConsentPanel);
//
// Handlers take nothing, an int (or an enum, given as its number) or a
// bool. Settings are public fields of these kinds:
//   bool, int, float, double, enums (a number), std::string, Color ([r,g,b,a]),
//   Vec2 ([x,y]), Picture (a picture name), AudioSource (a sound name, or
//   {"sound": NAME, "loop": true}), ScreenObject* and pointers to its widgets
//   (Panel*, PictureElement*, TextElement*, ProgressBar*, Button*) or to a
//   controller class (all given as an object reference, or null),
//   Ref<ScreenObject> and Ref<a controller class> (the same, as weak
//   references: see ref.h), and std::vector of any of these (a list).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/audio_source.h"
#include "platform/controller.h"
#include "platform/json.h"
#include "platform/screen_object.h"

namespace platform {

// What a setting's value may refer to while a description is applied.
class SettingContext {
 public:
  virtual ~SettingContext() = default;
  // The object whose entry is being read: references "./Child" and
  // "../Sibling" start from it.
  const ScreenObject* base = nullptr;
  virtual ScreenObject* Object(std::string_view reference, std::string& error) = 0;
  virtual bool FindPicture(std::string_view name, Picture& picture, std::string& error) = 0;
  virtual bool FindSound(std::string_view name, bool loop, AudioSource& sound, std::string& error) = 0;
};

struct HandlerInfo {
  HandlerArg::Kind arg = HandlerArg::Kind::None;
  std::function<void(Controller&, const HandlerArg&)> call;
};

struct SettingInfo {
  std::function<bool(Controller&, const json::Value&, SettingContext&, std::string&)> apply;
};

struct ControllerTypeInfo {
  std::string name;
  std::function<std::unique_ptr<Controller>()> make;
  std::map<std::string, HandlerInfo, std::less<>> handlers;
  std::map<std::string, SettingInfo, std::less<>> settings;
};

namespace setting {

bool Read(const json::Value& v, bool& out, SettingContext&, std::string& error);
bool Read(const json::Value& v, int& out, SettingContext&, std::string& error);
bool Read(const json::Value& v, float& out, SettingContext&, std::string& error);
bool Read(const json::Value& v, double& out, SettingContext&, std::string& error);
bool Read(const json::Value& v, std::string& out, SettingContext&, std::string& error);
bool Read(const json::Value& v, Color& out, SettingContext&, std::string& error);
bool Read(const json::Value& v, Vec2& out, SettingContext&, std::string& error);
bool Read(const json::Value& v, Picture& out, SettingContext& ctx, std::string& error);
bool Read(const json::Value& v, AudioSource& out, SettingContext& ctx, std::string& error);
bool Read(const json::Value& v, ScreenObject*& out, SettingContext& ctx, std::string& error);

// Resolves an object reference (null gives nullptr); false with a message otherwise.
bool ReadObject(const json::Value& v, ScreenObject*& out, SettingContext& ctx, std::string& error);

template <class E>
  requires std::is_enum_v<E>
bool Read(const json::Value& v, E& out, SettingContext& ctx, std::string& error) {
  int n = 0;
  if (!Read(v, n, ctx, error)) return false;
  out = static_cast<E>(n);
  return true;
}

// Widgets and controllers on a referenced object.
template <class T>
  requires(std::is_same_v<T, Panel> || std::is_same_v<T, PictureElement> || std::is_same_v<T, TextElement> ||
           std::is_same_v<T, ProgressBar> || std::is_same_v<T, Button> || std::is_base_of_v<Controller, T>)
bool Read(const json::Value& v, T*& out, SettingContext& ctx, std::string& error) {
  ScreenObject* o = nullptr;
  if (!ReadObject(v, o, ctx, error)) return false;
  out = nullptr;
  if (!o) return true;
  const char* missing = nullptr;
  if constexpr (std::is_same_v<T, Panel>) {
    out = o->panel ? &*o->panel : nullptr, missing = "a panel";
  } else if constexpr (std::is_same_v<T, PictureElement>) {
    out = o->picture ? &*o->picture : nullptr, missing = "a picture element";
  } else if constexpr (std::is_same_v<T, TextElement>) {
    out = o->text ? &*o->text : nullptr, missing = "a text element";
  } else if constexpr (std::is_same_v<T, ProgressBar>) {
    out = o->bar ? &*o->bar : nullptr, missing = "a progress bar";
  } else if constexpr (std::is_same_v<T, Button>) {
    out = o->button ? &*o->button : nullptr, missing = "a button";
  } else {
    out = o->Get<T>(), missing = "a controller of the needed class";
  }
  if (!out) error = "object \"" + o->Path() + "\" has no " + missing;
  return out != nullptr;
}

template <class T>
  requires(std::is_same_v<T, ScreenObject> || std::is_base_of_v<Controller, T>)
bool Read(const json::Value& v, Ref<T>& out, SettingContext& ctx, std::string& error) {
  T* target = nullptr;
  if (!Read(v, target, ctx, error)) return false;
  out = target;
  return true;
}

template <class T>
bool Read(const json::Value& v, std::vector<T>& out, SettingContext& ctx, std::string& error) {
  if (!v.IsArray()) {
    error = std::string("needs a list, not ") + json::TypeName(v.type());
    return false;
  }
  std::vector<T> items(v.Items().size());
  for (size_t i = 0; i < items.size(); ++i) {
    if (!Read(v.Items()[i], items[i], ctx, error)) {
      error = "item " + std::to_string(i) + ": " + error;
      return false;
    }
  }
  out = std::move(items);
  return true;
}

}  // namespace setting

template <class C>
class ControllerType {
 public:
  explicit ControllerType(ControllerTypeInfo& info) : info_(info) {}

  // A handler's result, if any, is ignored.
  template <class R>
  ControllerType& Handler(const std::string& name, R (C::*fn)()) {
    info_.handlers[name] = {HandlerArg::Kind::None, [fn](Controller& c, const HandlerArg&) { (static_cast<C&>(c).*fn)(); }};
    return *this;
  }
  template <class R>
  ControllerType& Handler(const std::string& name, R (C::*fn)(bool)) {
    info_.handlers[name] = {HandlerArg::Kind::Bool,
                            [fn](Controller& c, const HandlerArg& a) { (static_cast<C&>(c).*fn)(a.b); }};
    return *this;
  }
  template <class R, class N>
    requires(std::is_same_v<N, int> || std::is_enum_v<N>)
  ControllerType& Handler(const std::string& name, R (C::*fn)(N)) {
    info_.handlers[name] = {HandlerArg::Kind::Int,
                            [fn](Controller& c, const HandlerArg& a) { (static_cast<C&>(c).*fn)(static_cast<N>(a.i)); }};
    return *this;
  }

  template <class T>
  ControllerType& Setting(const std::string& name, T C::*field) {
    info_.settings[name] = {[field](Controller& c, const json::Value& v, SettingContext& ctx, std::string& error) {
      return setting::Read(v, static_cast<C&>(c).*field, ctx, error);
    }};
    return *this;
  }

 private:
  ControllerTypeInfo& info_;
};

class Registry {
 public:
  template <class C>
    requires std::is_base_of_v<Controller, C>
  ControllerType<C> Add(const std::string& name) {
    auto info = std::make_unique<ControllerTypeInfo>();
    info->name = name;
    info->make = [] { return std::make_unique<C>(); };
    ControllerTypeInfo& ref = *info;
    types_[name] = std::move(info);
    return ControllerType<C>(ref);
  }

  // Registrations (functions that Add types) run only when a name is asked
  // for that the types added so far lack: the types the first screens do
  // not use are then described once a later screen names one of them
  // rather than as the program starts (in a browser, that code is compiled
  // at its first run, on the page's main thread).
  void AddLater(void (*registration)(Registry&)) { later_.push_back(registration); }

  const ControllerTypeInfo* Find(std::string_view name) {
    auto it = types_.find(name);
    if (it == types_.end() && !later_.empty()) {
      for (auto registration : std::exchange(later_, {})) registration(*this);
      it = types_.find(name);
    }
    return it == types_.end() ? nullptr : it->second.get();
  }

 private:
  std::map<std::string, std::unique_ptr<ControllerTypeInfo>, std::less<>> types_;
  std::vector<void (*)(Registry&)> later_;
};

}  // namespace platform
