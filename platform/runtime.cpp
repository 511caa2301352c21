/*
 * Keeps a tree of screen objects with their controllers and moves it on one frame at a time.
 * RunFrame drives everything: it starts new controllers, hands out input, runs the frame steps,
 * timed work and finished background work, and only then loads a requested screen set and frees
 * what was destroyed. roots_ owns the tree, live_ lists controllers by raw pointer in calling
 * order, and graveyard_ holds dropped objects until the frame ends, so pointers used during a
 * frame stay valid. Drawing, hit testing and layout queries share one placement rule, applied from
 * the root downwards.
 */
#include "platform/runtime.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <system_error>

#include "platform/files.h"
#include "platform/object_lookup.h"
#include "platform/screen_builder.h"

namespace platform {

namespace {

// Where an object's parent puts it: the parent's centre, scale, opacity and
// whether it is drawn upside down.
struct Placement {
  // The defaults are what a root is placed in: the middle of the reference screen, full size,
  // opaque and upright.
  float cx = kReferenceWidth / 2.0f, cy = kReferenceHeight / 2.0f, scale = 1, alpha = 1;
  bool turned = false;
};

Placement Place(const ScreenObject& o, const Placement& parent) {
  Placement p;
  // A turned parent turns its children's places about its centre.
  const float direction = parent.turned ? -1.0f : 1.0f;
  // Positions are offsets from the parent's centre in the parent's units. With a parent centre of
  // 400, scale 2 and an offset of 30, the child's centre is at 460, or at 340 if the parent is
  // turned.
  p.cx = parent.cx + direction * o.position.x * parent.scale;
  p.cy = parent.cy + direction * o.position.y * parent.scale;
  p.scale = parent.scale * o.scale;
  // Two turns cancel out: a turned object in a turned parent is upright again.
  p.turned = parent.turned != o.turned;
  // Only panels fade what is below them, and the clamp keeps an opacity outside 0 to 1 from
  // brightening or inverting the product.
  p.alpha = parent.alpha * (o.panel ? std::clamp(o.panel->opacity, 0.0f, 1.0f) : 1.0f);
  return p;
}

// Turns the centre into a corner and a scaled size: 200 by 100 at scale 0.5 around (400, 300)
// gives the corner (350, 275) and a size of 100 by 50.
Rect RectAt(const ScreenObject& o, const Placement& p) {
  float w = o.size.x * p.scale, h = o.size.y * p.scale;
  return {p.cx - w / 2, p.cy - h / 2, w, h};
}

Color Faded(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

bool CatchesTaps(const ScreenObject& o) {
  return (o.picture && o.picture->catchesTaps) || (o.text && o.text->catchesTaps);
}

// Collects the ancestors from the object upwards, then places them from the root down, since each
// placement needs its parent's.
Placement PlacementOf(const ScreenObject& o) {
  std::vector<const ScreenObject*> chain;
  for (const ScreenObject* at = &o; at; at = at->Parent()) chain.push_back(at);
  Placement p;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = Place(**it, p);
  return p;
}

// Objects made from a copied subtree's settings refer to the copies.
class CopyContext : public AssetSettingContext {
 public:
  CopyContext(Runtime& runtime, const std::map<const ScreenObject*, ScreenObject*>& copies)
      : AssetSettingContext(runtime), copies_(copies) {}
  ScreenObject* Object(std::string_view reference, std::string& error) override {
    // A relative reference starts from the original object, set as base by Copy, so it finds an
    // original first. The lookup below then swaps that for its copy.
    ScreenObject* o = IsRelativeReference(reference) ? LookUpRelative(base, reference, error)
                                                     : runtime_.Resolve(reference, error);
    auto it = copies_.find(o);
    // Objects outside the copied subtree, and a failed lookup's null, are passed on as they are.
    return it == copies_.end() ? o : it->second;
  }

 private:
  const std::map<const ScreenObject*, ScreenObject*>& copies_;
};

}  // namespace

Runtime::Runtime(Backend& backend, Registry& registry, const RuntimeOptions& options)
    : backend_(backend),
      registry_(registry),
      assets_(options.assets),
      data_(options.data),
      shareSheet_(options.shareSheet ? options.shareSheet : &keptClipboard_),
      waitForWork_(options.waitForBackgroundWork) {
  log_.SetQuiet(options.quietLog);
  // With no data folder, neither a log file nor a preferences file is opened.
  if (!options.data.empty()) {
    log_.SetFile(options.data / "log.txt");
    prefs_.Open(options.data / "preferences.txt", log_);
  }
}

Runtime::~Runtime() {
  // Pending sequences may refer to controllers, and controllers to the
  // services: drop them in that order.
  timeline_.CancelAll();
  work_.CancelAll();
  // Every root is marked before any is freed, so an OnDestroy can still reach objects in other
  // roots.
  for (const auto& r : roots_) MarkDestroyed(*r);
  roots_.clear();
  graveyard_.clear();
  // After the destroy steps, which may still store something.
  prefs_.Flush();
  kept_.Flush(timeline_.UnscaledTime());
}

// --- screen sets ---

const json::Value* Runtime::ParsedFile(const std::string& file, std::unique_ptr<json::Value>& slot,
                                       std::string& error) {
  // The slot is a cache that is filled only after a successful parse, so a failed read or parse is
  // tried again at the next request.
  if (slot) return slot.get();
  std::string text;
  if (!ReadWholeFile(file, text, error)) return nullptr;
  auto doc = std::make_unique<json::Value>();
  if (!json::Parse(text, *doc, error)) {
    error = file + ":" + error;
    return nullptr;
  }
  slot = std::move(doc);
  return slot.get();
}

const json::Value* Runtime::Description(int set, std::string& file, std::string& error) {
  file = assets_.ScreenSetFile(set).string();
  if (auto it = descriptions_.find(set); it != descriptions_.end()) return it->second.get();
  std::unique_ptr<json::Value> slot;
  if (!ParsedFile(file, slot, error)) {
    // A parse error already starts with the file name from ParsedFile; only other errors get the
    // name put in front.
    if (!error.starts_with(file + ":")) error = file + ": no such screen set (" + error + ")";
    return nullptr;
  }
  return descriptions_.emplace(set, std::move(slot)).first->second.get();
}

const json::Value* Runtime::IncludedDescription(const std::string& relative, std::string& file, std::string& error) {
  // Only plain names below screens/, so that an include cannot leave the folder.
  std::filesystem::path path = assets_.Root() / "screens";
  // Takes the path apart at each slash and checks every piece: "shared/top.json" is checked as
  // "shared" and then "top.json". One bad piece ends the loop with plain false.
  std::string_view rest = relative;
  bool plain = relative.ends_with(".json");
  while (plain && !rest.empty()) {
    size_t slash = rest.find('/');
    plain = Assets::IsPlainName(rest.substr(0, slash));
    path /= std::string(rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (slash != std::string_view::npos && rest.empty()) plain = false;
  }
  if (!plain) {
    error = "needs a path of plain names under screens/ ending in .json";
    return nullptr;
  }
  file = path.string();
  // This may add an empty slot for a file that does not exist. An empty slot means not parsed yet,
  // so the file is looked for again next time.
  std::unique_ptr<json::Value>& slot = included_[relative];
  std::error_code ec;
  if (!slot && !std::filesystem::is_regular_file(path, ec)) {
    error = "no file " + file;
    return nullptr;
  }
  return ParsedFile(file, slot, error);
}

bool Runtime::Build(int set, std::vector<std::unique_ptr<ScreenObject>>& roots, std::vector<Controller*>& made,
                    Color& background, std::string& error) {
  std::string file;
  const json::Value* doc = Description(set, file, error);
  return doc && ScreenBuilder(*this, registry_, file).Build(*doc, roots, made, background, error);
}

// Builds each screen set once to find errors, stopping at the first. The objects go into scratch
// and are dropped at the end of each round; they are never registered and get no OnCreate.
bool Runtime::CheckScreenSets(std::string& error) {
  std::error_code ec;
  std::vector<int> sets;
  for (const auto& entry : std::filesystem::directory_iterator(assets_.Root() / "screens", ec)) {
    std::string name = entry.path().filename().string();
    // More than 8 characters means at least one digit between "set" and ".json", and fewer than 13
    // means at most four, so std::stoi cannot overflow. For "set12.json", 10 characters long, the
    // number is the 2 characters from position 3.
    if (name.size() > 8 && name.starts_with("set") && name.ends_with(".json") &&
        std::all_of(name.begin() + 3, name.end() - 5, [](char c) { return c >= '0' && c <= '9'; }) &&
        name.size() < 13)
      sets.push_back(std::stoi(name.substr(3, name.size() - 8)));
  }
  if (sets.empty()) {
    error = (assets_.Root() / "screens").string() + ": no screen descriptions (setN.json)";
    return false;
  }
  std::sort(sets.begin(), sets.end());
  for (int set : sets) {
    std::vector<std::unique_ptr<ScreenObject>> scratch;
    std::vector<Controller*> made;
    Color background;
    if (!Build(set, scratch, made, background, error)) return false;
  }
  return true;
}

void Runtime::LoadScreenSet(int set) {
  // Within a frame the load is only noted, because controllers of the current set are still being
  // called. A later request in the same frame replaces an earlier one. RunFrame carries it out
  // after its phases.
  if (inFrame_)
    pendingSet_ = set;
  else
    DoLoad(set);
}

void Runtime::DoLoad(int set) {
  // A missing or unreadable file leaves the current set in place.
  std::string file, error;
  if (!Description(set, file, error)) {
    error_ = error;
    log_.Line("screen set " + std::to_string(set) + ": " + error);
    return;
  }
  // Marked objects below a dropped root become roots of their own.
  std::function<void(ScreenObject&, std::vector<std::unique_ptr<ScreenObject>>&)> lift =
      [&](ScreenObject& o, std::vector<std::unique_ptr<ScreenObject>>& out) {
        auto& children = o.children_;
        for (auto it = children.begin(); it != children.end();) {
          // A surviving object leaves with its whole subtree, so the walk does not go into it.
          // Below other objects the search goes on.
          if ((*it)->survivesLoad) {
            (*it)->parent_ = nullptr;
            out.push_back(std::move(*it));
            it = children.erase(it);
          } else {
            lift(**it, out);
            ++it;
          }
        }
      };
  std::vector<std::unique_ptr<ScreenObject>> kept;
  for (auto& r : roots_) {
    if (r->survivesLoad) {
      kept.push_back(std::move(r));
      continue;
    }
    // Lifting comes before marking, as MarkDestroyed goes through all the children still attached
    // and would end the survivors too.
    lift(*r, kept);
    MarkDestroyed(*r);
    graveyard_.push_back(std::move(r));
  }
  roots_ = std::move(kept);
  // Touches that began on the old set must not press or drag anything in the new one.
  pressed_.clear();
  drags_.clear();

  std::vector<std::unique_ptr<ScreenObject>> built;
  std::vector<Controller*> made;
  Color background{0, 0, 0, 1};
  // The old set is already gone here, so when the build fails only the surviving objects remain,
  // and nothing that was built is added.
  if (!Build(set, built, made, background, error)) {
    error_ = error;
    log_.Line("screen set " + std::to_string(set) + ": " + error);
    return;
  }
  currentSet_ = set;
  background_ = background;
  for (auto& r : built) roots_.push_back(std::move(r));
  // All controllers are registered before the first OnCreate, so one that looks up another finds
  // it already tied to its object and to the runtime.
  for (Controller* c : made) Register(*c, c->Object());
  // An earlier OnCreate may have destroyed this object, or loaded another set at once, as inFrame_
  // is false here. The objects then wait in graveyard_, so the pointers in made can still be read.
  for (Controller* c : made)
    if (!c->Object().Destroyed()) c->OnCreate();
}

// --- objects ---

ScreenObject* Runtime::Find(std::string_view reference) const {
  std::string ignored;
  return LookUp({&roots_}, reference, false, ignored);
}

ScreenObject* Runtime::Resolve(std::string_view reference, std::string& error) const {
  return LookUp({&roots_}, reference, true, error);
}

// With no parent the object becomes a root. It goes in last, so it is drawn over its present
// siblings and hit before them.
ScreenObject& Runtime::CreateObject(std::string name, ScreenObject* parent) {
  auto o = std::make_unique<ScreenObject>(std::move(name));
  ScreenObject& ref = *o;
  o->parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(o));
  return ref;
}

// The place in live_ decides the calling order in a frame: controllers registered earlier run
// earlier.
void Runtime::Register(Controller& c, ScreenObject& object) {
  c.object_ = &object;
  c.runtime_ = this;
  live_.push_back(&c);
}

// The object takes ownership, and OnCreate runs before this returns, even in the middle of a
// frame. OnFirstFrame follows in a later pass of RunFrame.
void Runtime::Adopt(ScreenObject& object, std::unique_ptr<Controller> controller) {
  Controller& c = *controller;
  object.controllers_.push_back(std::move(controller));
  Register(c, object);
  c.OnCreate();
}

// Works in steps: clone the subtree, attach it, apply the settings, redirect the bindings,
// register, then call OnCreate. Controllers are made afresh from their type and their described
// settings, so values the original's fields have taken on since then are not carried over. The
// result is attached under parent, or as a root when parent is null.
ScreenObject& Runtime::Copy(const ScreenObject& original, ScreenObject* parent) {
  std::map<const ScreenObject*, ScreenObject*> objects;
  std::map<const Controller*, Controller*> controllers;
  std::vector<std::pair<Controller*, const Controller*>> made;

  std::function<std::unique_ptr<ScreenObject>(const ScreenObject&, ScreenObject*)> clone =
      [&](const ScreenObject& from, ScreenObject* under) {
        auto o = std::make_unique<ScreenObject>(from.name);
        o->parent_ = under;
        o->shown = from.shown;
        o->position = from.position;
        o->scale = from.scale;
        o->turned = from.turned;
        o->size = from.size;
        o->panel = from.panel;
        o->picture = from.picture;
        o->text = from.text;
        o->bar = from.bar;
        o->button = from.button;
        objects[&from] = o.get();
        for (const auto& c : from.controllers_) {
          if (!c->type_) continue;  // made in code: nothing says how to make it again
          std::unique_ptr<Controller> copy = c->type_->make();
          copy->object_ = o.get();
          copy->runtime_ = this;
          // Type and settings go along so that the copy can itself be copied.
          copy->type_ = c->type_;
          copy->settings_ = c->settings_;
          controllers[c.get()] = copy.get();
          made.emplace_back(copy.get(), c.get());
          o->controllers_.push_back(std::move(copy));
        }
        for (const auto& child : from.children_) o->children_.push_back(clone(*child, o.get()));
        return o;
      };
  // The clone is finished before it is attached. If parent lies inside the original, attaching
  // earlier would change a child list while it is being walked.
  std::unique_ptr<ScreenObject> top = clone(original, parent);
  ScreenObject& result = *top;
  (parent ? parent->children_ : roots_).push_back(std::move(top));

  // Settings wait until every object has its copy, since a reference may name one that comes later
  // in the subtree.
  CopyContext context(*this, objects);
  for (auto& [copy, from] : made) {
    std::string error;
    context.base = from->object_;
    // Settings that fail are logged, and the copy goes on with that controller as it stands.
    if (from->settings_ &&
        !ScreenBuilder::ApplySettings(*copy, *from->type_, *static_cast<const json::Value*>(from->settings_), context,
                                      error))
      log_.Line("copy of " + original.Path() + ": controller " + from->type_->name + ": " + error);
  }
  // Copied buttons and panels still point at the original controllers. Targets inside the subtree
  // are switched to their copies, while those outside it stay shared with the original.
  auto retarget = [&](std::vector<Binding>& bindings) {
    for (Binding& b : bindings)
      if (auto it = controllers.find(b.target.get()); it != controllers.end()) b.target = it->second;
  };
  for (auto& [from, to] : objects) {
    if (to->button) retarget(to->button->onPress);
    if (to->panel) retarget(to->panel->onBack);
  }
  // As in DoLoad, everything is registered before the first OnCreate, and objects that an earlier
  // OnCreate destroyed are skipped.
  for (auto& [copy, from] : made) Register(*copy, copy->Object());
  for (auto& [copy, from] : made)
    if (!copy->Object().Destroyed()) copy->OnCreate();
  return result;
}

// Ends the life of a subtree without freeing it. Timed and background work of the object and its
// controllers is cancelled first, then the children are marked, and the object's own OnDestroy
// calls come last, so a child's controllers hear of it before the parent's.
void Runtime::MarkDestroyed(ScreenObject& object) {
  object.destroyed_ = true;
  object.EndLife();
  for (const auto& c : object.controllers_) c->EndLife();
  timeline_.CancelOwner(&object);
  work_.CancelOwner(&object);
  for (const auto& c : object.controllers_) {
    timeline_.CancelOwner(c.get());
    work_.CancelOwner(c.get());
  }
  for (const auto& child : object.children_) MarkDestroyed(*child);
  for (const auto& c : object.controllers_) c->OnDestroy();
}

void Runtime::Destroy(ScreenObject& object) {
  // Makes a second call do nothing, for instance when an OnDestroy destroys an object that is
  // already on its way out.
  if (object.destroyed_) return;
  MarkDestroyed(object);
  auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
  // Looked up only after MarkDestroyed, since OnDestroy calls may have changed the sibling list.
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
  if (it != siblings.end()) {
    // The object leaves the tree now but is freed at the end of the frame, because live_ and
    // running calls may still point to it or its controllers.
    graveyard_.push_back(std::move(*it));
    siblings.erase(it);
  }
}

// --- frames ---

WriteFault Runtime::StoreFault() const {
  return prefs_.Fault() != WriteFault::None ? prefs_.Fault() : kept_.Fault();
}

void Runtime::RunFrame(float dt, const InputFrame& input, float longest) {
  // A stalled machine (a suspended laptop, a debugger) must not make game
  // time leap: timed work would then catch up over many frames.
  timeline_.BeginFrame(std::isfinite(dt) ? std::clamp(dt, 0.0f, std::max(longest, 0.0f)) : 0.0f);
  input_ = input;
  inFrame_ = true;

  // Controllers made during a phase wait for the next frame's first-frame phase.
  size_t n = live_.size();
  // Goes by index because a call may add controllers and make live_ move its storage. Nothing is
  // taken out of live_ until the phases are over.
  for (size_t i = 0; i < n; ++i) {
    Controller* c = live_[i];
    // A controller on a hidden object is not started yet; its first frame comes once the object
    // and its ancestors are shown.
    if (!c->started_ && c->Object().ShownInTree()) {
      c->started_ = true;
      c->OnFirstFrame();
    }
  }
  // Comes before the touches and OnFrame, so a panel that closes on Escape is gone for the rest of
  // the frame.
  if (std::find(input.keysDown.begin(), input.keysDown.end(), Key::Escape) != input.keysDown.end()) GoBack();
  for (const Touch& t : input.touches) DispatchTouch(t);
  // The count is taken again, but controllers added since the first pass have started_ false and
  // are skipped: OnFirstFrame comes before OnFrame for each of them.
  n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Controller* c = live_[i];
    if (c->started_ && c->Object().ShownInTree()) c->OnFrame();
  }
  // These steps still count as part of the frame, so a screen set requested in them is also put
  // off until below.
  timeline_.RunDeferred();
  work_.DeliverFinished();
  timeline_.RunEndOfFrame();
  inFrame_ = false;

  if (pendingSet_ >= 0) DoLoad(std::exchange(pendingSet_, -1));
  // Must come after the load, which destroys objects, and before graveyard_ is cleared, because
  // the test reads each controller's object.
  live_.erase(std::remove_if(live_.begin(), live_.end(), [](Controller* c) { return c->Object().Destroyed(); }),
              live_.end());
  graveyard_.clear();  // what was destroyed up to now, with its controllers
  // Deliveries for this frame are already over, so results finished during this wait are handed
  // over in the next one.
  if (waitForWork_) work_.WaitIdle();
  work_.EndFrame();
  // The frame's changes, written together; a failing store waits for its
  // pause to end, except when the program goes to the background or quits.
  const double now = timeline_.UnscaledTime();
  if (input.background || input.quit) {
    prefs_.Flush();
    kept_.Flush(now);
  } else {
    prefs_.FlushWhenDue(now);
    kept_.FlushWhenDue(now);
  }
}

// Follows each touch twice, first as a drag and then as a button press. The two do not exclude
// each other: a touch taken as a drag can still press the button it began on.
void Runtime::DispatchTouch(const Touch& t) {
  const Vec2 point{t.x, t.y};
  auto drag = std::find_if(drags_.begin(), drags_.end(), [&](const auto& d) { return d.first == t.finger; });
  switch (t.phase) {
    case TouchPhase::Began: {
      if (drag != drags_.end()) drags_.erase(drag);
      ScreenObject* modal = TopModal();
      // Offers the drag to the object hit and then to its ancestors, until a started controller
      // accepts. The walk ends at the modal panel, so nothing above it in the tree is asked.
      for (ScreenObject* o = HitTest(t.x, t.y); o; o = o == modal ? nullptr : o->Parent()) {
        auto& controllers = o->controllers_;
        auto taker = std::find_if(controllers.begin(), controllers.end(),
                                  [&](const auto& c) { return c->started_ && c->OnDragBegin(point); });
        if (taker != controllers.end()) {
          drags_.emplace_back(t.finger, taker->get());
          break;
        }
      }
      break;
    }
    case TouchPhase::Moved:
      if (drag != drags_.end())
        if (Controller* c = drag->second.get()) c->OnDragMove(point);
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (drag != drags_.end()) {
        // Copied out and erased before the call: erasing ends the iterator, and the finger is
        // already free when the handler runs.
        Ref<Controller> follower = drag->second;
        drags_.erase(drag);
        if (Controller* c = follower.get()) c->OnDragEnd(point, t.phase == TouchPhase::Canceled);
      }
      break;
    case TouchPhase::Stationary: break;
  }

  auto it = std::find_if(pressed_.begin(), pressed_.end(), [&](const auto& p) { return p.first == t.finger; });
  switch (t.phase) {
    case TouchPhase::Began:
      if (it != pressed_.end()) pressed_.erase(it);
      // Remembers the button even if there is none, in which case lifting the finger presses
      // nothing.
      pressed_.emplace_back(t.finger, ButtonTargetAt(t.x, t.y));
      break;
    case TouchPhase::Ended:
      if (it == pressed_.end()) break;
      // A press counts only if the finger lifts over the button it went down on and that button
      // can still be pressed there. Sliding off and back on still counts.
      if (ScreenObject* down = it->second.get(); down && ButtonTargetAt(t.x, t.y) == down) {
        // Erased before Press, whose handlers may do anything, including things that change this
        // list.
        pressed_.erase(it);
        Press(*down);
      } else {
        pressed_.erase(it);
      }
      break;
    case TouchPhase::Canceled:
      if (it != pressed_.end()) pressed_.erase(it);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: break;
  }
}

// Lists modal panels in drawing order, the top-most last. Hidden subtrees, panels that let touches
// pass and panels faded to nothing, by themselves or by panels above them in the tree, are left
// out and so block no input.
std::vector<ScreenObject*> Runtime::ModalPanels() const {
  std::vector<ScreenObject*> panels;
  std::function<void(ScreenObject&, float)> walk = [&](ScreenObject& o, float alpha) {
    if (!o.shown || (o.panel && !o.panel->blocksTouches)) return;
    if (o.panel) alpha *= std::clamp(o.panel->opacity, 0.0f, 1.0f);
    if (alpha <= 0) return;
    if (o.panel && o.panel->modal) panels.push_back(&o);
    for (const auto& c : o.children_) walk(*c, alpha);
  };
  for (const auto& r : roots_) walk(*r, 1);
  return panels;
}

ScreenObject* Runtime::TopModal() const {
  std::vector<ScreenObject*> panels = ModalPanels();
  return panels.empty() ? nullptr : panels.back();
}

void Runtime::GoBack() {
  std::vector<ScreenObject*> panels = ModalPanels();
  for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
    // A modal panel without back bindings is passed over, so one lying beneath it may answer. If
    // none has any, Escape stays in input_ for the controllers.
    if ((*it)->panel->onBack.empty()) continue;
    // The panel has taken the press: one that closes on it must not leave
    // the same press to what it uncovers.
    std::erase(input_.keysDown, Key::Escape);
    std::vector<Binding> bindings = (*it)->panel->onBack;  // a handler may change them
    for (const Binding& b : bindings)
      if (Controller* target = b.target.get()) b.call(*target);
    return;
  }
}

// Zero means another frame is needed now: input is held, a load is pending, something is animating
// or background work is unfinished or undelivered. Otherwise the next timed step decides.
double Runtime::SecondsUntilBusy() const {
  if (!input_.touches.empty() || !input_.keysDown.empty() || pendingSet_ >= 0 || timeline_.Animating() ||
      !work_.Idle() || work_.HasDeliveries())
    return 0;
  return timeline_.SecondsUntilDue();
}

bool Runtime::KeyDown(Key key) const {
  // Any modal panel hides keys from this query. Controllers within the panel have to ask through
  // KeyDownFor.
  return !TopModal() && std::find(input_.keysDown.begin(), input_.keysDown.end(), key) != input_.keysDown.end();
}

bool Runtime::KeyDownFor(const ScreenObject& asker, Key key) const {
  if (std::find(input_.keysDown.begin(), input_.keysDown.end(), key) == input_.keysDown.end()) return false;
  ScreenObject* modal = TopModal();
  // While a modal panel is up, only the panel itself and objects below it get the key; without
  // one, every asker does.
  for (const ScreenObject* o = &asker; modal && o; o = o->Parent())
    if (o == modal) return true;
  return !modal;
}

// Lists items from back to front: an object's picture, bar and text, then its children over them.
// A hidden or fully faded object takes its whole subtree out.
DrawList Runtime::Draw() const {
  DrawList list;
  list.width = kReferenceWidth;
  list.height = kReferenceHeight;
  list.clear = background_;
  std::function<void(const ScreenObject&, const Placement&)> walk = [&](const ScreenObject& o, const Placement& up) {
    if (!o.shown) return;
    Placement p = Place(o, up);
    if (p.alpha <= 0) return;
    Rect r = RectAt(o, p);
    // The part of the rectangle a fill shows: from the left, or from the
    // right when drawn upside down.
    auto filled = [&](float fill) {
      Rect part = r;
      part.w = r.w * fill;
      // With x 100, width 200 and a fill of 0.25, the part is 50 wide and starts at 100 upright,
      // or at 250 when turned.
      if (p.turned) part.x = r.x + r.w - part.w;
      return part;
    };
    if (o.picture) {
      Color c = Faded(o.picture->color, p.alpha);
      const float fill = std::clamp(o.picture->fill, 0.0f, 1.0f);
      if (c.a > 0) {
        // Without a picture name the colour is drawn as a plain rectangle, cut to the fill here. A
        // named picture gets the full rectangle and the fill as a separate value.
        if (o.picture->picture.name.empty())
          list.items.push_back(DrawRect{filled(fill), c});
        else
          list.items.push_back(DrawPicture{o.picture->picture.name, r, c, fill, p.turned});
      }
    }
    if (o.bar) {
      float value = std::clamp(o.bar->value, 0.0f, 1.0f);
      list.items.push_back(DrawRect{r, Faded(o.bar->back, p.alpha)});
      if (!o.bar->fillPicture.name.empty())
        list.items.push_back(DrawPicture{o.bar->fillPicture.name, r, Faded(o.bar->fill, p.alpha), value, p.turned});
      else if (value > 0)
        list.items.push_back(DrawRect{filled(value), Faded(o.bar->fill, p.alpha)});
    }
    if (o.text && !o.text->text.empty())
      list.items.push_back(DrawText{o.text->text, r, Faded(o.text->color, p.alpha), o.text->size * p.scale, o.text->align,
                                    o.text->valign, p.turned});
    for (const auto& c : o.children_) walk(*c, p);
  };
  for (const auto& r : roots_) walk(*r, Placement{});
  return list;
}

// --- layout and taps ---

Rect Runtime::RectOf(const ScreenObject& object) const { return RectAt(object, PlacementOf(object)); }

Vec2 Runtime::CentreOf(const ScreenObject& object) const {
  Placement p = PlacementOf(object);
  return {p.cx, p.cy};
}

// Undoes the step in Place to find the position that puts the centre on the screen point. For a
// turned parent at 400 with scale 2, a target of 500 gives -50, and Place turns that back into
// 500.
void Runtime::MoveCentreTo(ScreenObject& object, Vec2 screenPoint) const {
  Placement parent = object.Parent() ? PlacementOf(*object.Parent()) : Placement{};
  if (parent.scale == 0) return;  // a collapsed parent puts every child on one point
  const float direction = parent.turned ? -1.0f : 1.0f;
  object.position = {direction * (screenPoint.x - parent.cx) / parent.scale,
                     direction * (screenPoint.y - parent.cy) / parent.scale};
}

bool Runtime::TurnedOf(const ScreenObject& object) const { return PlacementOf(object).turned; }

// Multiplies panel opacities only; whether the object or an ancestor is hidden does not show in
// the result.
float Runtime::OpacityOf(const ScreenObject& object) const { return PlacementOf(object).alpha; }

ScreenObject* Runtime::HitTest(float x, float y) const {
  ScreenObject* hit = nullptr;  // the last catcher in drawing order is the top-most
  std::function<void(ScreenObject&, const Placement&)> walk = [&](ScreenObject& o, const Placement& up) {
    // Hiding an object or letting touches pass through its panel takes out the subtree too.
    // Opacity is not looked at, so a fully faded object can still catch a tap.
    if (!o.shown || (o.panel && !o.panel->blocksTouches)) return;
    Placement p = Place(o, up);
    if (CatchesTaps(o) && RectAt(o, p).Contains(x, y)) hit = &o;
    for (const auto& c : o.children_) walk(*c, p);
  };
  if (ScreenObject* modal = TopModal()) {
    // Starting at the modal panel leaves everything outside it out of reach. Its parent's
    // placement is needed to put it where it is drawn.
    walk(*modal, modal->Parent() ? PlacementOf(*modal->Parent()) : Placement{});
    return hit;
  }
  for (const auto& r : roots_) walk(*r, Placement{});
  return hit;
}

ScreenObject* Runtime::ButtonTargetAt(float x, float y) const {
  // The nearest button at or above the object hit decides. If it is inert the tap is lost; it does
  // not go on to a button further up.
  for (ScreenObject* o = HitTest(x, y); o; o = o->Parent())
    if (o->button) return o->button->interactable ? o : nullptr;
  return nullptr;
}

// Gives the first reason found, from the plainest to the least direct, and leaves why alone on
// success. The final test is the one a real touch at the button's centre would go through.
bool Runtime::CanPress(const ScreenObject& object, std::string& why) const {
  if (object.Destroyed()) {
    why = "it was destroyed";
    return false;
  }
  for (const ScreenObject* o = &object; o; o = o->Parent())
    if (!o->shown) {
      why = o == &object ? "it is hidden" : "it is hidden (\"" + o->Path() + "\" is hidden)";
      return false;
    }
  if (!object.button) {
    why = "it is not a button";
    return false;
  }
  if (!object.button->interactable) {
    why = "it is inert";
    return false;
  }
  for (const ScreenObject* o = &object; o; o = o->Parent())
    if (o->panel && !o->panel->blocksTouches) {
      why = "it is hidden (panel \"" + o->Path() + "\" lets touches pass)";
      return false;
    }
  Rect r = RectOf(object);
  float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  if (!Rect{0, 0, kReferenceWidth, kReferenceHeight}.Contains(cx, cy)) {
    why = "it is off the screen";
    return false;
  }
  if (ButtonTargetAt(cx, cy) == &object) return true;
  // Something else got the tap, so the hit is looked up again just to name the cause.
  ScreenObject* hit = HitTest(cx, cy);
  if (!hit)
    if (ScreenObject* modal = TopModal()) {
      why = "it is under the modal panel \"" + modal->Path() + "\"";
      return false;
    }
  why = hit ? "it is covered by \"" + hit->Path() + "\"" : "nothing of it catches taps at its centre";
  return false;
}

// Checks neither interactable nor visibility. DispatchTouch has settled both through
// ButtonTargetAt; other callers can ask CanPress first.
void Runtime::Press(ScreenObject& object) {
  if (!object.button) return;
  std::vector<Binding> bindings = object.button->onPress;  // a handler may rebind the button
  for (const Binding& b : bindings)
    if (Controller* target = b.target.get()) b.call(*target);
}

// --- services ---

AudioSource Runtime::Sound(const std::string& name, bool loop) {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) {
    std::string error;
    int handle = backend_.LoadSound(name, error);
    if (handle < 0) log_.Line("sound " + name + ": " + error);
    // A failed load is kept too, as a negative handle, so it is logged once and not tried again at
    // each request.
    it = sounds_.emplace(name, handle).first;
  }
  return AudioSource(&backend_, it->second, loop);
}

void Runtime::OpenUrl(const std::string& address) {
  std::string error;
  if (!backend_.OpenUrl(address, error)) log_.Line("browser: " + error);
}

}  // namespace platform
