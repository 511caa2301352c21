#include "platform/script/shown.h"

#include <cmath>

namespace platform::script {

namespace {

// Two decimals keep dumps free of float noise.
json::Value Number(float v) { return json::Value::MakeNumber(std::round(static_cast<double>(v) * 100) / 100); }

void Dump(const Runtime& rt, const ScreenObject& o, json::Value& out) {
  if (!o.shown) return;
  if (IsVisible(rt, o)) {
    Rect r = rt.RectOf(o);
    json::Value entry = json::Value::MakeObject();
    entry.Set("path", json::Value::MakeString(o.Path()));
    entry.Set("name", json::Value::MakeString(o.name));
    entry.Set("x", Number(r.x));
    entry.Set("y", Number(r.y));
    entry.Set("w", Number(r.w));
    entry.Set("h", Number(r.h));
    entry.Set("opacity", Number(rt.OpacityOf(o)));
    if (rt.TurnedOf(o)) entry.Set("turned", json::Value::MakeBool(true));
    // A picture tinted fully transparent draws nothing: it is not shown.
    if (o.picture && !o.picture->picture.name.empty() && o.picture->color.a > 0)
      entry.Set("picture", json::Value::MakeString(o.picture->picture.name));
    if (o.picture && o.picture->color != Color{}) {
      json::Value color = json::Value::MakeArray();
      for (float c : {o.picture->color.r, o.picture->color.g, o.picture->color.b, o.picture->color.a})
        color.Append(Number(c));
      entry.Set("color", std::move(color));
    }
    if (o.picture && o.picture->fill < 1) entry.Set("fill", Number(o.picture->fill));
    if (o.text) entry.Set("text", json::Value::MakeString(o.text->text));
    if (o.bar) entry.Set("bar", Number(o.bar->value));
    if (o.button) entry.Set("button", json::Value::MakeString(o.button->interactable ? "interactable" : "inert"));
    out.Append(std::move(entry));
  }
  for (const auto& c : o.Children()) Dump(rt, *c, out);
}

// Draws a picture, a tinted rectangle, a bar or a text.
bool Draws(const ScreenObject& o) {
  return (o.picture && o.picture->color.a > 0) || o.bar || (o.text && !o.text->text.empty());
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// DrawnOver's walk over the tree, in drawing order.
class CoverSearch {
 public:
  CoverSearch(const Runtime& rt, const ScreenObject& object) : rt_(rt), object_(object), below_(rt.RectOf(object)) {}

  // The first object from `o` down that is drawn after the object and over it.
  const ScreenObject* From(const ScreenObject& o) {
    if (!o.shown || rt_.OpacityOf(o) <= 0) return nullptr;
    if (&o == &object_) {
      passed_ = true;
      return nullptr;
    }
    if (passed_ && Draws(o) && Overlap(rt_.RectOf(o), below_)) return &o;
    for (const auto& c : o.Children())
      if (const ScreenObject* over = From(*c)) return over;
    return nullptr;
  }

 private:
  const Runtime& rt_;
  const ScreenObject& object_;
  const Rect below_;
  bool passed_ = false;  // the object and its subtree are drawn: what follows lies over them
};

}  // namespace

const ScreenObject* DrawnOver(const Runtime& rt, const ScreenObject& object) {
  CoverSearch search(rt, object);
  for (const auto& r : rt.Roots())
    if (const ScreenObject* over = search.From(*r)) return over;
  return nullptr;
}

bool IsVisible(const Runtime& runtime, const ScreenObject& object) {
  if (!object.ShownInTree() || runtime.OpacityOf(object) <= 0) return false;
  Rect r = runtime.RectOf(object);
  return r.x <= kReferenceWidth && r.y <= kReferenceHeight && r.x + r.w >= 0 && r.y + r.h >= 0;
}

json::Value DumpShown(const Runtime& runtime) {
  json::Value objects = json::Value::MakeArray();
  for (const auto& r : runtime.Roots()) Dump(runtime, *r, objects);
  json::Value doc = json::Value::MakeObject();
  doc.Set("screen_set", json::Value::MakeNumber(runtime.CurrentScreenSet()));
  doc.Set("objects", std::move(objects));
  return doc;
}

}  // namespace platform::script
