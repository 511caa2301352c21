#pragma once
// The runtime owns the screen tree, the loaded screen set, the controllers
// and every service they use, and runs one frame at a time:
//
//   1. game time advances by dt (at most kLongestFrame, or the longest the
//      caller allows) × the time scale;
//   2. first-frame steps of controllers whose object is shown in the tree;
//   3. input: Escape to the top-most modal panel's on_back bindings; drags
//      (controller.h); a touch that begins and ends on the same button
//      presses it;
//   4. per-frame steps;
//   5. deferred work (sequences, timed steps, repeating calls, animations,
//      background results), then end-of-frame sequence steps;
//   6. a screen-set load asked for during the frame;
//   7. with waitForBackgroundWork, a wait until no background job runs;
//   8. the preference store and the kept files are written if the frame
//      changed them; one whose last write failed waits for its pause to end
//      (write_retry.h), unless the program goes to the background or quits.
//
// Draw() lays the shown tree out into a DrawList; it is only done when a
// caller wants a picture, so a headless run costs no drawing.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets.h"
#include "platform/audio_source.h"
#include "platform/background_work.h"
#include "platform/backend.h"
#include "platform/controller.h"
#include "platform/data_folder.h"
#include "platform/dev_log.h"
#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/json.h"
#include "platform/kept_files.h"
#include "platform/preferences.h"
#include "platform/random_source.h"
#include "platform/registry.h"
#include "platform/screen_object.h"
#include "platform/share_sheet.h"
#include "platform/timeline.h"

namespace platform {

inline constexpr int kReferenceWidth = 720;
inline constexpr int kReferenceHeight = 1280;
// Game time advances by at most this much in one frame.
inline constexpr float kLongestFrame = 1.0f / 3;

struct RuntimeOptions {
  std::filesystem::path assets;  // the assets folder
  std::filesystem::path data;    // the data folder; empty: preferences in memory, no log file
  bool quietLog = false;         // developer log lines not echoed to stderr
  // A frame does not end while a background job runs (the headless driver):
  // game time then does not depend on the machine's speed.
  bool waitForBackgroundWork = false;
  // The system's share sheet and clipboard; null: a clipboard of the
  // runtime's own (headless runs and tests).
  ShareSheet* shareSheet = nullptr;
};

class Runtime {
 public:
  Runtime(Backend& backend, Registry& registry, const RuntimeOptions& options);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  // --- screen sets ---
  // Builds every description under assets/screens/ once, to report a faulty
  // one before the game starts. False with a message naming file and entry.
  bool CheckScreenSets(std::string& error);
  // Drops every object that does not survive loads and builds set `set`:
  // at once between frames, at the end of the frame when asked during one.
  // A set whose file is missing or unreadable leaves the current one in
  // place; either failure sets Error() and goes to the log.
  void LoadScreenSet(int set);
  int CurrentScreenSet() const { return currentSet_; }
  // A screen-set load failed: the message, else empty.
  const std::string& Error() const { return error_; }

  // --- frames ---
  // `longest` bounds the game time the frame may add: a stalled machine
  // must not make it leap, while a frame that follows a planned wait (a
  // still window idling until the next timed item) may be that long.
  void RunFrame(float dt, const InputFrame& input, float longest = kLongestFrame);
  DrawList Draw() const;
  const InputFrame& Input() const { return input_; }
  // A key went down this frame; false for every key while a modal panel is
  // shown (widgets.h), which has the keys for itself.
  bool KeyDown(Key key) const;
  // A key went down and `asker` may have it: it is inside the top-most
  // modal panel, or none is shown.
  bool KeyDownFor(const ScreenObject& asker, Key key) const;
  // The top-most modal panel that is shown, blocks touches and is not faded
  // out; nullptr if none.
  ScreenObject* TopModal() const;

  // How long the window may wait before the next frame without missing
  // anything the runtime knows of: 0 while a tween, a frame-stepped
  // sequence, background work or a load is pending or input arrived this
  // frame; else the unscaled time until the next timed item is due. (Per-
  // frame steps are not known: the window idles only after a frame that
  // changed nothing on the screen, and wakes at least once a second.)
  double SecondsUntilBusy() const;

  // --- objects ---
  const std::vector<std::unique_ptr<ScreenObject>>& Roots() const { return roots_; }
  // "Root/Child/Leaf" from a root, or a bare name found anywhere (the first
  // in tree order); nullptr if none.
  ScreenObject* Find(std::string_view reference) const;
  // Like Find, but a bare name must name exactly one object; else false with a message.
  ScreenObject* Resolve(std::string_view reference, std::string& error) const;
  // A new empty object, a root when `parent` is null.
  ScreenObject& CreateObject(std::string name, ScreenObject* parent = nullptr);
  // Copies `original` with its subtree as the last child of `parent` (a root
  // when null). Controllers made from the description are made again with
  // the same settings, references into the copied subtree pointing at the
  // copies; button bindings to controllers in the subtree follow likewise.
  // The copies' creation steps run before this returns.
  ScreenObject& Copy(const ScreenObject& original, ScreenObject* parent);
  // Removes the object and its subtree for good; their deferred work stops
  // and Refs to them read null. They report Destroyed() until the end of
  // the frame (of the next one, between frames), when they are freed.
  void Destroy(ScreenObject& object);
  // Attaches a controller made in code; its creation step runs at once.
  template <class T, class... Args>
  T& Attach(ScreenObject& object, Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Adopt(object, std::move(owned));
    return ref;
  }

  // --- layout and taps ---
  Rect RectOf(const ScreenObject& object) const;
  // The object's centre on the screen; and moving it so that its centre
  // lands on a screen point (its local position follows from its parent).
  Vec2 CentreOf(const ScreenObject& object) const;
  void MoveCentreTo(ScreenObject& object, Vec2 screenPoint) const;
  // The product of the opacities of the panels on the object and above it.
  float OpacityOf(const ScreenObject& object) const;
  // Drawn upside down: an odd number of the object and its ancestors are turned.
  bool TurnedOf(const ScreenObject& object) const;
  // The top-most tap-catching element at a point, or nullptr; while a modal
  // panel is shown, only its subtree counts.
  ScreenObject* HitTest(float x, float y) const;
  // Whether a tap on the object's centre would press its button; if not, why.
  bool CanPress(const ScreenObject& object, std::string& why) const;
  // Calls the handlers bound to the object's button, whatever its state
  // (taps and scripts check CanPress first).
  void Press(ScreenObject& object);

  // --- services ---
  Timeline& Time() { return timeline_; }
  BackgroundWork& Work() { return work_; }
  Preferences& Prefs() { return prefs_; }
  KeptFiles& Kept() { return kept_; }
  // The fault of a store whose last write failed (the preference store
  // first), None while every store is written.
  WriteFault StoreFault() const;
  DevLog& Log() { return log_; }
  RandomSource& Random() { return random_; }
  const Assets& Files() const { return assets_; }
  const DataFolder& Data() const { return data_; }
  // An audio source for assets/sounds/NAME (loaded once); silent if it cannot load.
  AudioSource Sound(const std::string& name, bool loop = false);
  // Hands the address to the system browser; a failure goes to the log.
  void OpenUrl(const std::string& address);
  ShareSheet& Sharing() { return *shareSheet_; }
  const ShareSheet& Sharing() const { return *shareSheet_; }

 private:
  friend class ScreenBuilder;

  bool Build(int set, std::vector<std::unique_ptr<ScreenObject>>& roots, std::vector<Controller*>& made,
             Color& background, std::string& error);
  void DoLoad(int set);
  void Adopt(ScreenObject& object, std::unique_ptr<Controller> controller);
  void Register(Controller& c, ScreenObject& object);
  void MarkDestroyed(ScreenObject& object);
  const json::Value* Description(int set, std::string& file, std::string& error);
  // A file under assets/screens/ named by an include entry ("set1/menu.json").
  const json::Value* IncludedDescription(const std::string& relative, std::string& file, std::string& error);
  const json::Value* ParsedFile(const std::string& file, std::unique_ptr<json::Value>& slot, std::string& error);
  ScreenObject* ButtonTargetAt(float x, float y) const;
  void DispatchTouch(const Touch& t);
  void GoBack();
  // Every shown modal panel able to take input, bottom to top.
  std::vector<ScreenObject*> ModalPanels() const;

  Backend& backend_;
  Registry& registry_;
  Assets assets_;
  DataFolder data_;
  DevLog log_;
  Preferences prefs_;
  KeptFiles kept_{data_, log_};
  RandomSource random_;
  KeptClipboard keptClipboard_;
  ShareSheet* shareSheet_;
  Timeline timeline_;
  BackgroundWork work_;
  bool waitForWork_ = false;

  std::vector<std::unique_ptr<ScreenObject>> roots_;
  std::vector<std::unique_ptr<ScreenObject>> graveyard_;
  std::vector<Controller*> live_;  // in creation order
  std::map<int, std::unique_ptr<json::Value>> descriptions_;
  std::map<std::string, std::unique_ptr<json::Value>> included_;  // by path under screens/
  std::map<std::string, int> sounds_;
  std::vector<std::pair<int, Ref<ScreenObject>>> pressed_;  // finger → button it went down on
  std::vector<std::pair<int, Ref<Controller>>> drags_;       // finger → controller following it

  InputFrame input_;
  Color background_{0, 0, 0, 1};
  int currentSet_ = -1;
  int pendingSet_ = -1;
  bool inFrame_ = false;
  std::string error_;
};

}  // namespace platform
