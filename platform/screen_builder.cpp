/*
 * Builds a detached tree of screen objects from a parsed description in two passes. The first
 * walks the "objects" list depth first, expands include entries in place, creates the objects with
 * their widgets and controllers, and queues controller settings and bindings. The second applies
 * the queued settings and then the bindings once the whole tree stands, so both can name objects
 * that come later or were loaded earlier. The passes share the two queues, the name of the file
 * being read and the first error; once an error is set, no further queued entry is touched and the
 * roots are dropped.
 */
#include "platform/screen_builder.h"

#include <algorithm>
#include <initializer_list>

#include "platform/object_lookup.h"
#include "platform/runtime.h"

namespace platform {

namespace {

// Rejects members other than `allowed`, so that a misspelt key is reported
// instead of silently ignored.
bool OnlyKeys(const json::Value& v, std::initializer_list<std::string_view> allowed, std::string& bad) {
  // Stops at the first stranger in member order; `bad` is left as it was when every key is
  // allowed.
  for (const auto& [key, value] : v.Members())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      bad = key;
      return false;
    }
  return true;
}

}  // namespace

// The reason given by the assets is kept in brackets behind the name, so a message tells both
// which picture was asked for and why it was refused.
bool AssetSettingContext::FindPicture(std::string_view name, Picture& picture, std::string& error) {
  if (runtime_.Files().FindPicture(name, picture, error)) return true;
  error = "unknown picture \"" + std::string(name) + "\" (" + error + ")";
  return false;
}

bool AssetSettingContext::FindSound(std::string_view name, bool loop, AudioSource& sound, std::string& error) {
  // Checked before the sound is fetched because Runtime::Sound gives a silent source instead of
  // failing; without this a misspelt name would go unnoticed. A file that exists but cannot be
  // loaded still passes here and stays silent.
  if (!runtime_.Files().HasSound(name)) {
    error = "unknown sound \"" + std::string(name) + "\" (no sounds/" + std::string(name) + ".ogg or .wav)";
    return false;
  }
  sound = runtime_.Sound(std::string(name), loop);
  return true;
}

// Resolves references among the objects being built, then among those
// already loaded (survivors of earlier sets). The set's own objects come
// first, so a set loaded again beside its own survivors resolves as before.
class ScreenBuilder::Context : public AssetSettingContext {
 public:
  explicit Context(ScreenBuilder& b) : AssetSettingContext(b.runtime_), b_(b) {}
  ScreenObject* Object(std::string_view reference, std::string& error) override {
    // Relative references start at `base`, so Build and Bind set it to the object in hand before
    // they resolve anything.
    if (IsRelativeReference(reference)) return LookUpRelative(base, reference, error);
    if (ScreenObject* o = LookUp({b_.roots_}, reference, true, error)) return o;
    // Relies on the wording of LookUp's messages: one that starts with "no object" means nothing
    // matched and the search may go on. If that text changes, objects that survived earlier loads
    // can no longer be found from here.
    if (!error.starts_with("no object")) return nullptr;  // ambiguous within the set
    std::string ownError = error;
    if (ScreenObject* o = LookUp({&b_.runtime_.Roots()}, reference, true, error)) return o;
    // When both searches fail, the message about the set being built is reported and the one about
    // the loaded objects is dropped.
    error = ownError;
    return nullptr;
  }

 private:
  ScreenBuilder& b_;
};

bool ScreenBuilder::Fail(const json::Value& at, const ScreenObject* object, const std::string& what) {
  if (error_.empty())
    error_ = *file_ + ":" + std::to_string(at.line()) + ": " + (object ? object->Path() + ": " : std::string()) + what;
  return false;
}

// Runs both passes. One builder serves one call, since error_ and the queues are not cleared at
// the start. `controllers` is appended to on success alone, while `roots` is emptied on failure.
bool ScreenBuilder::Build(const json::Value& doc, std::vector<std::unique_ptr<ScreenObject>>& roots,
                          std::vector<Controller*>& controllers, Color& background, std::string& error) {
  // Context::Object searches this list, so it has to be set before any reference is resolved.
  roots_ = &roots;
  std::string bad;
  const json::Value* objects = doc.Find("objects");
  Context context(*this);
  if (!doc.IsObject()) {
    Fail(doc, nullptr, "the description must be an object with \"objects\"");
  } else if (!OnlyKeys(doc, {"objects", "background"}, bad)) {
    Fail(doc, nullptr, "unknown entry \"" + bad + "\"");
  } else if (!objects || !objects->IsArray()) {
    Fail(doc, nullptr, "\"objects\" must be a list of objects");
  } else if (const json::Value* bg = doc.Find("background"); bg && !setting::Read(*bg, background, context, bad)) {
    Fail(*bg, nullptr, "background: " + bad);
  } else {
    // The result is not needed here: a failure has left its text in error_, which the loops below
    // check.
    BuildList(*objects, nullptr, roots);
  }
  // References are resolved once every object exists, so they may point forward.
  for (const PendingController& p : controllers_) {
    // This test must come before `p` is used. When the first pass fails, the half-built object has
    // already been freed together with its controllers, and the queue still holds pointers to
    // them.
    if (!error_.empty()) break;
    const json::Value* settings = p.entry->Find("settings");
    // Starts at the settings object and is moved by ApplySettings to the value it is working on,
    // so the message carries the line of the faulty setting, not that of the controller entry.
    const json::Value* at = settings;
    context.base = p.controller->object_;
    file_ = p.file;
    if (settings && !ApplySettings(*p.controller, *p.controller->type_, *settings, context, bad, &at))
      Fail(*at, p.controller->object_, "controller " + p.controller->type_->name + ": " + bad);
  }
  for (const PendingBinding& b : bindings_) {
    if (!error_.empty()) break;
    file_ = b.file;
    Bind(b, context);
  }
  if (!error_.empty()) {
    error = error_;
    roots.clear();
    return false;
  }
  // The order is that of the document, an object's own controllers before those of its children,
  // because BuildObject queues them before it goes down.
  for (const PendingController& p : controllers_) controllers.push_back(p.controller);
  return true;
}

// Appends to `out` in document order and stops at the first failure, leaving the entries built so
// far in place; Build clears them with the roots.
bool ScreenBuilder::BuildList(const json::Value& list, ScreenObject* parent,
                             std::vector<std::unique_ptr<ScreenObject>>& out) {
  for (const json::Value& item : list.Items()) {
    // Any entry with an "include" key is taken as an include, so an ordinary object cannot carry
    // that key. The included objects get the same parent and land at this position among their
    // siblings.
    if (item.IsObject() && item.Find("include")) {
      if (!Include(item, parent, out)) return false;
      continue;
    }
    std::unique_ptr<ScreenObject> o = BuildObject(item, parent);
    if (!o) return false;
    out.push_back(std::move(o));
  }
  return true;
}

bool ScreenBuilder::Include(const json::Value& entry, ScreenObject* parent,
                            std::vector<std::unique_ptr<ScreenObject>>& out) {
  const json::Value& path = *entry.Find("include");
  if (entry.Members().size() != 1 || !path.IsString())
    return Fail(entry, parent, "an include entry is {\"include\": \"FOLDER/FILE.json\"} and nothing else");
  const std::string& name = path.AsString();
  // Looks at the files now being expanded, not at all files read so far, so one file may be
  // included twice side by side. With a.json including b.json and b.json including a.json, the
  // list holds both when a.json comes up again, and the message shows "a.json -> b.json ->
  // a.json".
  if (std::find(including_.begin(), including_.end(), name) != including_.end()) {
    std::string chain;
    for (const std::string& f : including_) chain += f + " -> ";
    return Fail(path, parent, "include \"" + name + "\": it includes itself (" + chain + name + ")");
  }
  std::string file, bad;
  const json::Value* doc = runtime_.IncludedDescription(name, file, bad);
  if (!doc) {
    if (bad.starts_with(file + ":") && error_.empty()) error_ = bad;  // a parse error names its own file and line
    // If the line above has just stored a parse error, Fail keeps that text and merely returns
    // false.
    return Fail(path, parent, "include \"" + name + "\": " + bad);
  }
  const json::Value* objects = doc->IsObject() ? doc->Find("objects") : nullptr;
  const std::string* outer = file_;
  // Queued entries keep a pointer to this name and use it in the second pass, long after this call
  // has returned. Each string has its own allocation, so its address holds while the vector grows.
  includedFiles_.push_back(std::make_unique<std::string>(file));
  file_ = includedFiles_.back().get();
  bool ok;
  if (!doc->IsObject() || doc->Members().size() != 1 || !objects || !objects->IsArray()) {
    ok = Fail(*doc, parent, "an included file holds {\"objects\": [...]} and nothing else");
  } else {
    including_.push_back(name);
    ok = BuildList(*objects, parent, out);
    including_.pop_back();
  }
  // Reached on success and failure alike, since nothing returns between the switch and here;
  // entries after the include are again reported under the outer file.
  file_ = outer;
  return ok;
}

// Builds one object with its subtree, or returns null once Fail has stored the reason. The object
// joins its parent's list only after it is complete, so a failure frees it and everything below
// it.
std::unique_ptr<ScreenObject> ScreenBuilder::BuildObject(const json::Value& v, ScreenObject* parent) {
  std::string bad;
  if (!v.IsObject()) {
    Fail(v, parent, "an object entry must be an object");
    return nullptr;
  }
  const json::Value* name = v.Find("name");
  // A slash separates the steps of a reference such as "Root/Child", so a name containing one
  // could not be told from a path.
  if (!name || !name->IsString() || name->AsString().empty() || name->AsString().find('/') != std::string::npos) {
    Fail(v, parent, "an object needs a \"name\" (a text without '/')");
    return nullptr;
  }
  auto o = std::make_unique<ScreenObject>(name->AsString());
  // Set before anything can fail on this object, because messages ask it for its path while it is
  // not yet in its parent's list.
  o->parent_ = parent;
  Context context(*this);
  if (!OnlyKeys(v, {"name", "shown", "position", "size", "scale", "turned", "survives_load", "panel", "picture", "text", "bar",
                    "button", "controllers", "children"},
                bad)) {
    Fail(v, o.get(), "unknown entry \"" + bad + "\"");
    return nullptr;
  }
  struct Field {
    const char* key;
    std::function<bool(const json::Value&, std::string&)> read;
  };
  const Field fields[] = {
      {"shown", [&](const json::Value& x, std::string& e) { return setting::Read(x, o->shown, context, e); }},
      {"position", [&](const json::Value& x, std::string& e) { return setting::Read(x, o->position, context, e); }},
      {"size", [&](const json::Value& x, std::string& e) { return setting::Read(x, o->size, context, e); }},
      {"scale", [&](const json::Value& x, std::string& e) { return setting::Read(x, o->scale, context, e); }},
      {"turned", [&](const json::Value& x, std::string& e) { return setting::Read(x, o->turned, context, e); }},
      {"survives_load",
       [&](const json::Value& x, std::string& e) { return setting::Read(x, o->survivesLoad, context, e); }},
  };
  // Fields are read in table order, not document order, so with two faulty fields the one higher
  // in the table is reported. An absent key leaves the object's default.
  for (const Field& f : fields)
    if (const json::Value* x = v.Find(f.key); x && !f.read(*x, bad)) {
      Fail(*x, o.get(), std::string(f.key) + ": " + bad);
      return nullptr;
    }
  if (o->size.x < 0 || o->size.y < 0 || o->scale < 0) {
    Fail(v, o.get(), "size and scale cannot be negative");
    return nullptr;
  }
  if (o->survivesLoad && parent) {
    Fail(v, o.get(), "survives_load: only a root object (one in \"objects\") can survive loads");
    return nullptr;
  }
  if (!ReadWidgets(v, *o)) return nullptr;
  // Has to follow ReadWidgets, which fills in the picture. A "size" in the description takes
  // precedence, whatever its value.
  if (o->picture && !v.Find("size")) o->SetNaturalSize();

  if (const json::Value* list = v.Find("controllers")) {
    if (!list->IsArray()) {
      Fail(*list, o.get(), "controllers: needs a list");
      return nullptr;
    }
    for (const json::Value& entry : list->Items()) {
      const json::Value* type = entry.Find("type");
      if (!entry.IsObject() || !type || !type->IsString() || !OnlyKeys(entry, {"type", "settings"}, bad)) {
        Fail(entry, o.get(), "a controller entry is {\"type\": NAME, \"settings\": {...}}");
        return nullptr;
      }
      const ControllerTypeInfo* info = registry_.Find(type->AsString());
      if (!info) {
        Fail(*type, o.get(), "unknown controller \"" + type->AsString() + "\"");
        return nullptr;
      }
      if (const json::Value* s = entry.Find("settings"); s && !s->IsObject()) {
        Fail(*s, o.get(), "settings of " + info->name + ": needs an object");
        return nullptr;
      }
      std::unique_ptr<Controller> c = info->make();
      c->object_ = o.get();
      c->runtime_ = &runtime_;
      c->type_ = info;
      // Refers to the parsed document instead of holding a copy, so the document must live as long
      // as these settings are used.
      c->settings_ = entry.Find("settings");
      // The raw pointer is taken before ownership moves to the object; the controller itself stays
      // where it is, so the queue's pointer remains good while the object lives.
      controllers_.push_back({c.get(), &entry, file_});
      o->controllers_.push_back(std::move(c));
    }
  }
  if (const json::Value* children = v.Find("children")) {
    if (!children->IsArray()) {
      Fail(*children, o.get(), "children: needs a list");
      return nullptr;
    }
    if (!BuildList(*children, o.get(), o->children_)) return nullptr;
  }
  return o;
}

// Creates each widget whose key is present, then reads its members over the defaults. Ranges are
// checked after reading, on the final values, and those messages point at the object's line, not
// the member's.
bool ScreenBuilder::ReadWidgets(const json::Value& v, ScreenObject& o) {
  Context context(*this);
  std::string bad;
  auto check = [&](const char* widget, const json::Value& w, std::initializer_list<std::string_view> keys) {
    if (!w.IsObject()) return Fail(w, &o, std::string(widget) + ": needs an object");
    if (!OnlyKeys(w, keys, bad)) return Fail(w, &o, std::string(widget) + ": unknown entry \"" + bad + "\"");
    return true;
  };
  // Reads w[key] into `field` when present.
  auto read = [&](const char* widget, const json::Value& w, const char* key, auto& field) {
    const json::Value* x = w.Find(key);
    if (x && !setting::Read(*x, field, context, bad))
      return Fail(*x, &o, std::string(widget) + "." + key + ": " + bad);
    return true;
  };
  if (const json::Value* w = v.Find("panel")) {
    Panel& p = o.panel.emplace();
    if (!check("panel", *w, {"opacity", "blocks_touches", "modal", "on_back"}) ||
        !read("panel", *w, "opacity", p.opacity) || !read("panel", *w, "blocks_touches", p.blocksTouches) ||
        !read("panel", *w, "modal", p.modal) || !Bindings(*w, "on_back", o, p.onBack, "panel.on_back"))
      return false;
  }
  if (const json::Value* w = v.Find("picture")) {
    PictureElement& p = o.picture.emplace();
    if (!check("picture", *w, {"picture", "color", "fill", "catches_taps"}) ||
        !read("picture", *w, "picture", p.picture) || !read("picture", *w, "color", p.color) ||
        !read("picture", *w, "fill", p.fill) || !read("picture", *w, "catches_taps", p.catchesTaps))
      return false;
  }
  if (const json::Value* w = v.Find("text")) {
    TextElement& t = o.text.emplace();
    if (!check("text", *w, {"text", "size", "color", "align", "valign", "catches_taps"}) || !read("text", *w, "text", t.text) ||
        !read("text", *w, "size", t.size) || !read("text", *w, "color", t.color) ||
        !read("text", *w, "catches_taps", t.catchesTaps))
      return false;
    if (const json::Value* a = w->Find("align")) {
      std::string align = a->IsString() ? a->AsString() : "";
      if (align == "left") t.align = TextAlign::Left;
      else if (align == "center") t.align = TextAlign::Center;
      else if (align == "right") t.align = TextAlign::Right;
      else return Fail(*a, &o, "text.align: needs \"left\", \"center\" or \"right\"");
    }
    if (const json::Value* a = w->Find("valign")) {
      std::string valign = a->IsString() ? a->AsString() : "";
      if (valign == "top") t.valign = TextVerticalAlign::Top;
      else if (valign == "middle") t.valign = TextVerticalAlign::Middle;
      else return Fail(*a, &o, "text.valign: needs \"top\" or \"middle\"");
    }
  }
  if (const json::Value* w = v.Find("bar")) {
    ProgressBar& b = o.bar.emplace();
    if (!check("bar", *w, {"value", "back", "fill", "fill_picture"}) || !read("bar", *w, "value", b.value) ||
        !read("bar", *w, "back", b.back) || !read("bar", *w, "fill", b.fill) ||
        !read("bar", *w, "fill_picture", b.fillPicture))
      return false;
  }
  auto fraction = [&](const char* what, float value) {
    // Both ends are allowed: 0 and 1 pass, 1.2 and -0.1 fail. A value that is not a number fails
    // both comparisons and is refused too.
    return value >= 0 && value <= 1 ? true : Fail(v, &o, std::string(what) + ": needs a number from 0 to 1");
  };
  if ((o.panel && !fraction("panel.opacity", o.panel->opacity)) ||
      (o.picture && !fraction("picture.fill", o.picture->fill)) || (o.bar && !fraction("bar.value", o.bar->value)))
    return false;
  if (o.text && !(o.text->size > 0)) return Fail(v, &o, "text.size: needs a number above 0");
  if (const json::Value* w = v.Find("button")) {
    Button& b = o.button.emplace();
    if (!check("button", *w, {"interactable", "on_press"}) || !read("button", *w, "interactable", b.interactable) ||
        !Bindings(*w, "on_press", o, b.onPress, "button.on_press"))
      return false;
  }
  return true;
}

// Accepts a missing key, one binding or a list, and only queues them. `into` must keep its address
// until the second pass, which holds because it lies in a widget already placed in its
// heap-allocated object. `what` is stored as a bare pointer, so callers pass string literals.
bool ScreenBuilder::Bindings(const json::Value& widget, const char* key, ScreenObject& o, std::vector<Binding>& into,
                             const char* what) {
  const json::Value* list = widget.Find(key);
  if (!list) return true;
  if (list->IsObject()) {
    bindings_.push_back({&o, list, file_, &into, what});
  } else if (list->IsArray()) {
    for (const json::Value& item : list->Items()) bindings_.push_back({&o, &item, file_, &into, what});
  } else {
    return Fail(*list, &o, std::string(what) + ": needs a binding or a list of bindings");
  }
  return true;
}

// Turns one queued binding into a callable entry of the widget's list. Without "object" the target
// is the widget's own object. Of the target's controllers, the first whose type has the handler is
// chosen; "controller" narrows the choice by type name, so of two controllers of one type the
// earlier is taken.
bool ScreenBuilder::Bind(const PendingBinding& pending, SettingContext& context) {
  const json::Value& b = *pending.binding;
  ScreenObject& o = *pending.object;
  const std::string what = pending.what;
  std::string bad;
  const json::Value* handler = b.Find("handler");
  if (!b.IsObject() || !OnlyKeys(b, {"object", "controller", "handler", "arg"}, bad) || !handler ||
      !handler->IsString())
    return Fail(b, &o, what + ": a binding is {\"object\": REF, \"handler\": NAME, \"arg\": VALUE}");
  ScreenObject* target = &o;
  context.base = &o;
  if (const json::Value* ref = b.Find("object")) {
    if (!ref->IsString()) return Fail(*ref, &o, what + ".object: needs an object reference");
    target = context.Object(ref->AsString(), bad);
    if (!target) return Fail(*ref, &o, what + ": " + bad);
  }
  const json::Value* only = b.Find("controller");
  if (only && !only->IsString()) return Fail(*only, &o, what + ".controller: needs a controller name");
  Controller* chosen = nullptr;
  const HandlerInfo* info = nullptr;
  std::string names;
  for (const auto& c : target->controllers_) {
    // A controller without a type has no handler table to search.
    if (!c->type_) continue;
    // Collected before the filters below, so the failure message lists the controllers passed over
    // as well.
    names += (names.empty() ? "" : ", ") + c->type_->name;
    if (only && c->type_->name != only->AsString()) continue;
    auto it = c->type_->handlers.find(handler->AsString());
    if (it == c->type_->handlers.end()) continue;
    chosen = c.get();
    info = &it->second;
    break;
  }
  if (!chosen)
    return Fail(*handler, &o,
                what + ": unknown handler \"" + handler->AsString() + "\" on \"" + target->Path() + "\" (" +
                    (names.empty() ? std::string("it has no controllers") : "its controllers: " + names) + ")");
  HandlerArg arg;
  const json::Value* a = b.Find("arg");
  switch (info->arg) {
    case HandlerArg::Kind::None:
      if (a) return Fail(*a, &o, what + ": handler \"" + handler->AsString() + "\" takes no argument");
      break;
    case HandlerArg::Kind::Int:
      if (!a || !a->IsInt())
        return Fail(b, &o, what + ": handler \"" + handler->AsString() + "\" needs a whole-number \"arg\"");
      arg.i = static_cast<int>(a->AsNumber());
      break;
    case HandlerArg::Kind::Bool:
      if (!a || !a->IsBool())
        return Fail(b, &o, what + ": handler \"" + handler->AsString() + "\" needs \"arg\": true or false");
      arg.b = a->AsBool();
      break;
  }
  arg.kind = info->arg;
  // The controller is a parameter of the call, not captured, so the entry can be pointed at
  // another controller of the same type without remaking the function. `info` is captured as a
  // pointer, so the type's handler table must outlive the binding.
  pending.into->push_back({chosen, [info, arg](Controller& c) { info->call(c, arg); }, handler->AsString()});
  return true;
}

// Applies settings in document order and stops at the first failure; those before it stay applied,
// so after false the controller is partly set. Uses no builder state, and `error` gains the
// setting's name in front of the reason.
bool ScreenBuilder::ApplySettings(Controller& c, const ControllerTypeInfo& type, const json::Value& settings,
                                  SettingContext& context, std::string& error, const json::Value** failedAt) {
  for (const auto& [key, value] : settings.Members()) {
    // Set before the attempt, so that it also marks the value of an unknown setting.
    if (failedAt) *failedAt = &value;
    auto it = type.settings.find(key);
    if (it == type.settings.end()) {
      error = "unknown setting \"" + key + "\"";
      return false;
    }
    if (!it->second.apply(c, value, context, error)) {
      error = "setting \"" + key + "\": " + error;
      return false;
    }
  }
  return true;
}

}  // namespace platform
