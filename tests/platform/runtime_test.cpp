// The screen tree at work: steps, settings, taps, screen-set loads, copies.
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "fake_backend.h"
#include "platform/files.h"
#include "test_assets.h"

namespace platform {
namespace {

// The common record of what the controllers did, in order. It is global, so the fixture clears it
// before each test and tests clear it again to drop steps they don't examine.
std::vector<std::string> events;

// Has a field for each kind of setting under test: plain values, an object, a text element, a
// picture list, another controller and a sound. Its steps and handlers write to events, so a test
// can check their order.
class Probe : public Controller {
 public:
  int count = 0;
  float speed = 0;
  std::string label;
  ScreenObject* target = nullptr;
  TextElement* caption = nullptr;
  std::vector<Picture> pictures;
  Probe* buddy = nullptr;
  AudioSource click;
  int frames = 0;
  int* framesSeen = nullptr;  // outlives the probe, which is freed after its last frame

  // Logging count here shows whether the settings were already filled in when creation ran.
  void OnCreate() override { events.push_back("create " + Object().name + " count=" + std::to_string(count)); }
  void OnFirstFrame() override { events.push_back("first " + Object().name); }
  void OnFrame() override {
    ++frames;
    if (framesSeen) *framesSeen = frames;
  }
  void OnDestroy() override { events.push_back("destroy " + Object().name); }
  void Ping() { events.push_back("ping " + Object().name); }
  void Choose(int i) { events.push_back("choose " + std::to_string(i)); }
  void Answer(bool b) { events.push_back(std::string("answer ") + (b ? "yes" : "no")); }
  void Reload() { Rt().LoadScreenSet(1); }
  // Returns a value, unlike the other handlers, so that binding a handler with a result can be
  // tested.
  int Total() {
    events.push_back("total");
    return count;
  }
};

// Sets up the assets and the Probe registration but no runtime, so a test can write more screen
// sets or register more types before Start. The runtime is declared last and is therefore
// destroyed first.
class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() {
    registry.Add<Probe>("Probe")
        .Handler("Ping", &Probe::Ping)
        .Handler("Choose", &Probe::Choose)
        .Handler("Answer", &Probe::Answer)
        .Handler("Reload", &Probe::Reload)
        .Handler("Total", &Probe::Total)
        .Setting("count", &Probe::count)
        .Setting("speed", &Probe::speed)
        .Setting("label", &Probe::label)
        .Setting("target", &Probe::target)
        .Setting("caption", &Probe::caption)
        .Setting("pictures", &Probe::pictures)
        .Setting("buddy", &Probe::buddy)
        .Setting("click", &Probe::click);
    folders.WritePicture("star", 40, 30);
    // The loader refuses names of sounds that have no file. Four bytes are enough here, since the
    // fake backend records the name and opens nothing.
    folders.WriteAsset("sounds/click.wav", "RIFF");
    events.clear();
  }

  // For screens that must load without error. Tests of faulty screens build their own Runtime,
  // because this one expects an empty error.
  Runtime& Start(const std::string& set0) {
    folders.WriteScreenSet(0, set0);
    runtime = std::make_unique<Runtime>(backend, registry, RuntimeOptions{folders.assets(), folders.data(), true});
    runtime->LoadScreenSet(0);
    EXPECT_EQ(runtime->Error(), "");
    return *runtime;
  }

  // Each call runs a whole frame, so every touch event also gives the controllers a per-frame
  // step.
  void Touch(TouchPhase phase, float x, float y) {
    InputFrame in;
    in.touches.push_back({0, phase, x, y});
    runtime->RunFrame(1.0f / 60, in);
  }
  void Tap(float x, float y) {
    Touch(TouchPhase::Began, x, y);
    Touch(TouchPhase::Ended, x, y);
  }

  testing::TestFolders folders;
  testing::FakeBackend backend;
  Registry registry;
  std::unique_ptr<Runtime> runtime;
};

TEST_F(RuntimeTest, SettingsComeBeforeCreationAndFirstFrameWaitsUntilShown) {
  Runtime& rt = Start(R"({"objects": [
    {"name": "A", "controllers": [{"type": "Probe", "settings": {"count": 3, "buddy": "B", "target": "B/Inner"}}]},
    {"name": "B", "shown": false, "controllers": [{"type": "Probe"}],
     "children": [{"name": "Inner", "text": {"text": "hi"}}]}
  ]})");
  // A names B as its buddy although B comes later in the file, and creation still runs in file
  // order. References are therefore resolved apart from the order of creation.
  EXPECT_EQ(events, (std::vector<std::string>{"create A count=3", "create B count=0"}));
  Probe* a = rt.Find("A")->Get<Probe>();
  Probe* b = rt.Find("B")->Get<Probe>();
  EXPECT_EQ(a->buddy, b);
  EXPECT_EQ(a->target, rt.Find("B/Inner"));

  rt.RunFrame(1.0f / 60, {});
  rt.RunFrame(1.0f / 60, {});
  // B was created but is hidden, so after two frames it has had neither its first frame nor a
  // per-frame step.
  EXPECT_EQ(events.back(), "first A");
  EXPECT_EQ(a->frames, 2);
  EXPECT_EQ(b->frames, 0);
  rt.Find("B")->Show();
  rt.RunFrame(1.0f / 60, {});
  // The first frame comes after showing, and the per-frame step follows within the same frame.
  EXPECT_EQ(events.back(), "first B");
  EXPECT_EQ(b->frames, 1);
}

TEST_F(RuntimeTest, TapsPressTheTopMostButtonOnly) {
  Runtime& rt = Start(R"({"objects": [
    {"name": "Screen", "size": [720, 1280], "controllers": [{"type": "Probe"}], "children": [
      {"name": "Low", "position": [0, -300], "size": [200, 100], "picture": {},
       "button": {"on_press": {"object": "Screen", "handler": "Choose", "arg": 1}}},
      {"name": "Yes", "position": [0, 0], "size": [200, 100], "picture": {},
       "button": {"on_press": [{"object": "Screen", "handler": "Answer", "arg": true},
                               {"object": "Screen", "handler": "Ping"}]}},
      {"name": "Cover", "position": [0, -300], "size": [300, 300], "picture": {"color": [0, 0, 0, 0.5]}},
      {"name": "Glass", "panel": {"opacity": 0, "blocks_touches": false}, "size": [720, 1280],
       "children": [{"name": "Pane", "size": [720, 1280], "picture": {}}]}
    ]}
  ]})");
  Tap(360, 640);
  // "first Screen" belongs to the frame in which the touch began; both bindings run in the next
  // one, in the order in which the button lists them.
  EXPECT_EQ(events, (std::vector<std::string>{"create Screen count=0", "first Screen", "answer yes", "ping Screen"}));
  events.clear();
  Tap(360, 340);  // "Low" lies under "Cover"
  // Cover has no button, yet its half-transparent picture stops the tap: what lies on top catches
  // the touch, whether or not it can be pressed. It spans y 190 to 490 and so left the earlier tap
  // on Yes alone.
  EXPECT_TRUE(events.empty());
  std::string why;
  EXPECT_FALSE(rt.CanPress(*rt.Find("Low"), why));
  EXPECT_EQ(why, "it is covered by \"Screen/Cover\"");

  rt.Find("Cover")->Hide();
  Tap(360, 340);
  EXPECT_EQ(events, std::vector<std::string>{"choose 1"});

  events.clear();
  // An inert button stays on screen but its bindings don't run, and CanPress gives this as the
  // reason.
  rt.Find("Yes")->button->interactable = false;
  Tap(360, 640);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(rt.CanPress(*rt.Find("Yes"), why));
  EXPECT_EQ(why, "it is inert");

  // Glass still has opacity 0, so it is this flag and not visibility that lets its pane catch
  // touches.
  rt.Find("Glass")->panel->blocksTouches = true;  // the pane now catches every tap
  EXPECT_FALSE(rt.CanPress(*rt.Find("Low"), why));
  EXPECT_EQ(why, "it is covered by \"Screen/Glass/Pane\"");
}

TEST_F(RuntimeTest, ATouchMustEndOnTheButtonItBeganOn) {
  Runtime& rt = Start(R"({"objects": [
    {"name": "S", "controllers": [{"type": "Probe"}]},
    {"name": "Button", "size": [200, 100], "picture": {}, "button": {"on_press": {"object": "S", "handler": "Ping"}}}
  ]})");
  // Gets "first S" out of the way, so that the empty lists below mean that nothing was pressed.
  rt.RunFrame(1.0f / 60, {});
  events.clear();
  Touch(TouchPhase::Began, 360, 640);
  // The button spans x 260 to 460, so at 600 the finger has left it.
  Touch(TouchPhase::Moved, 600, 640);
  Touch(TouchPhase::Ended, 600, 640);
  EXPECT_TRUE(events.empty());
  Touch(TouchPhase::Began, 360, 640);
  // A cancelled touch presses nothing even though it is still over the button.
  Touch(TouchPhase::Canceled, 360, 640);
  EXPECT_TRUE(events.empty());
  Tap(360, 640);
  EXPECT_EQ(events, std::vector<std::string>{"ping S"});
}

TEST_F(RuntimeTest, LoadingASetKeepsOnlySurvivorsAndStopsTheRest) {
  folders.WriteScreenSet(1, R"({"objects": [{"name": "Main", "controllers": [{"type": "Probe"}]}]})");
  Runtime& rt = Start(R"({"objects": [
    {"name": "Keep", "survives_load": true, "controllers": [{"type": "Probe"}]},
    {"name": "Start", "controllers": [{"type": "Probe"}], "children": [{"name": "Lifted"}],
     "button": {"on_press": {"handler": "Reload"}}}
  ]})");
  ScreenObject* start = rt.Find("Start");
  ScreenObject* lifted = rt.Find("Start/Lifted");
  // A description may mark only root objects this way, but code can set the flag on a child. The
  // load must then lift the child out of its dropped parent.
  lifted->survivesLoad = true;
  int ticks = 0;
  // The timer is owned by Start's probe, fires at once and then every 0.1 seconds. It must stop
  // with its owner.
  rt.Time().Repeat(start->Get<Probe>(), "Tick", 0, 0.1, [&] { ++ticks; });
  rt.RunFrame(1.0f / 60, {});
  EXPECT_EQ(ticks, 1);

  events.clear();
  rt.Press(*start);  // asks for set 1 between frames: loads at once
  // Keep and Lifted leave no events, since survivors are neither destroyed nor created again.
  EXPECT_EQ(events, (std::vector<std::string>{"destroy Start", "create Main count=0"}));
  EXPECT_EQ(rt.CurrentScreenSet(), 1);
  EXPECT_TRUE(start->Destroyed());  // freed at the end of the next frame
  EXPECT_EQ(rt.Find("Start"), nullptr);
  EXPECT_NE(rt.Find("Keep"), nullptr);
  // The same pointer as before the load: the object itself was moved to the root, not replaced by
  // a copy.
  EXPECT_EQ(rt.Find("Lifted"), lifted);
  EXPECT_EQ(lifted->Parent(), nullptr);
  ASSERT_NE(rt.Find("Main"), nullptr);
  // One second of frames would give about ten more ticks if the timer had outlived its probe.
  // These frames also free Start, so its pointer is not used after this.
  for (int i = 0; i < 60; ++i) rt.RunFrame(1.0f / 60, {});
  EXPECT_EQ(ticks, 1);
}

TEST_F(RuntimeTest, LoadAskedForDuringAFrameHappensAtItsEnd) {
  folders.WriteScreenSet(1, R"({"objects": [{"name": "Main"}]})");
  Runtime& rt = Start(R"({"objects": [
    {"name": "Start", "size": [720, 1280], "picture": {}, "controllers": [{"type": "Probe"}],
     "button": {"on_press": {"handler": "Reload"}}}
  ]})");
  int frames = 0;
  // The probe is gone by the time the count is checked, so it writes the count to a local of the
  // test.
  rt.Find("Start")->Get<Probe>()->framesSeen = &frames;
  Tap(360, 640);
  // The press happens in the second frame of the tap, and the load is complete when that frame
  // returns.
  EXPECT_EQ(rt.CurrentScreenSet(), 1);
  EXPECT_EQ(frames, 2);  // it still had its per-frame step in the frame of the tap
}

TEST_F(RuntimeTest, RelativeReferencesStartAtTheEntrysObject) {
  Runtime& rt = Start(R"({"objects": [
    {"name": "Board", "children": [
      {"name": "Cell", "controllers": [{"type": "Probe", "settings": {"caption": "./Image/Label", "target": "..",
                                                                        "buddy": "../Cell"}}],
       "button": {"on_press": {"object": ".", "handler": "Ping"}},
       "children": [{"name": "Image", "children": [{"name": "Label", "text": {}}]}]},
      {"name": "Cell", "controllers": [{"type": "Probe", "settings": {"caption": "./Image/Label"}}],
       "children": [{"name": "Image", "children": [{"name": "Label", "text": {}}]}]}
    ]}
  ]})");
  const auto& cells = rt.Find("Board")->Children();
  Probe& first = *cells[0]->Get<Probe>();
  // Both cells have the same name and use the same relative path, so only resolving from each
  // cell's own object gives the two different labels checked below.
  Probe& second = *cells[1]->Get<Probe>();
  EXPECT_EQ(first.caption, &*cells[0]->Find("Image/Label")->text);
  EXPECT_EQ(second.caption, &*cells[1]->Find("Image/Label")->text);
  EXPECT_EQ(first.target, rt.Find("Board"));
  EXPECT_EQ(first.buddy, &first);  // "../Cell" is the first sibling of that name
  // The binding holds the controller itself, found on the object that "." names.
  EXPECT_EQ(cells[0]->button->onPress.at(0).target, &first);
}

TEST_F(RuntimeTest, CopiesGetTheirOwnControllersWithReferencesIntoTheCopy) {
  Runtime& rt = Start(R"({"objects": [
    {"name": "Page", "children": [
      {"name": "Level", "controllers": [{"type": "Probe", "settings": {"count": 7, "caption": "./Text",
                                                                         "target": "Page", "buddy": "."}}],
       "button": {"on_press": {"object": "Page/Level", "handler": "Ping"}},
       "children": [{"name": "Text", "text": {"text": "1"}}]}
    ]}
  ]})");
  ScreenObject& page = *rt.Find("Page");
  ScreenObject& original = *rt.Find("Page/Level");
  events.clear();
  ScreenObject& copy = rt.Copy(original, &page);
  // The copied count is in place before the copy's OnCreate runs, just as with a loaded object.
  EXPECT_EQ(events, std::vector<std::string>{"create Level count=7"});
  Probe* p = copy.Get<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_NE(p, original.Get<Probe>());
  // The caption pointed to the Text inside the copied level, so it is redirected to the Text in
  // the copy.
  EXPECT_EQ(p->caption, &*copy.Find("Text")->text);
  EXPECT_EQ(p->target, &page);  // outside the copied subtree: unchanged
  EXPECT_EQ(p->buddy, p);
  // The button named its target by the full path "Page/Level". What counts is that the target lies
  // inside the copied subtree, not how the path was written.
  EXPECT_EQ(copy.button->onPress.at(0).target, p);
  EXPECT_EQ(page.Children().size(), 2u);
}

TEST_F(RuntimeTest, DrawsShownObjectsWithPanelOpacity) {
  Runtime& rt = Start(R"({"background": [0, 0, 1], "objects": [
    {"name": "Panel", "panel": {"opacity": 0.5}, "size": [100, 100], "position": [-310, -590],
     "picture": {"picture": "star", "color": [1, 1, 1, 1]},
     "children": [{"name": "Label", "size": [80, 20], "text": {"text": "Go", "size": 20}},
                  {"name": "Off", "shown": false, "picture": {}}]},
    {"name": "Bar", "size": [200, 10], "bar": {"value": 0.25, "back": [0, 0, 0], "fill": [1, 0, 0]}}
  ]})");
  DrawList list = rt.Draw();
  EXPECT_EQ(list.clear, (Color{0, 0, 1, 1}));
  // One picture, one text and two rectangles for the bar, its back before its fill. The hidden
  // child adds nothing.
  ASSERT_EQ(list.items.size(), 4u);
  const auto& pic = std::get<DrawPicture>(list.items[0]);
  EXPECT_EQ(pic.picture, "star");
  // The centre is (360 - 310, 640 - 590) = (50, 50), so a 100 by 100 box starts at the screen's
  // top left corner.
  EXPECT_EQ(pic.dest, (Rect{0, 0, 100, 100}));
  // The panel's opacity multiplies the picture's own alpha: 1 x 0.5.
  EXPECT_FLOAT_EQ(pic.color.a, 0.5f);
  const auto& text = std::get<DrawText>(list.items[1]);
  EXPECT_EQ(text.text, "Go");
  EXPECT_EQ(text.box, (Rect{10, 40, 80, 20}));
  // The bar starts at x 360 - 100 = 260, and a value of 0.25 fills 50 of its 200 units from the
  // left.
  EXPECT_EQ(std::get<DrawRect>(list.items[3]).dest, (Rect{260, 635, 50, 10}));
  // A size given in the description wins over the picture's natural 40 by 30.
  EXPECT_EQ(rt.Find("Panel")->size, (Vec2{100, 100}));
}

TEST_F(RuntimeTest, PictureTakesItsNaturalSizeAndSoundsPlayThroughTheBackend) {
  Runtime& rt = Start(R"({"objects": [
    {"name": "Icon", "picture": {"picture": "star"},
     "controllers": [{"type": "Probe", "settings": {"pictures": ["star", null], "click": "click"}}]}
  ]})");
  ScreenObject& icon = *rt.Find("Icon");
  // No size is given here, so the object takes that of the picture file.
  EXPECT_EQ(icon.size, (Vec2{40, 30}));
  Probe& p = *icon.Get<Probe>();
  ASSERT_EQ(p.pictures.size(), 2u);
  EXPECT_EQ(p.pictures[0], (Picture{"star", 40, 30}));
  // A null in the list keeps its place as a picture without a name, so the indexes of the others
  // don't shift.
  EXPECT_EQ(p.pictures[1].name, "");
  p.click.Play();
  EXPECT_EQ(backend.played, std::vector<std::string>{"click"});
}

// Never finishes by itself, so it stops only when its owner does. The counter is reached through a
// pointer and must outlive the sequence.
Sequence EveryFrame(int* n) {
  for (;;) {
    co_await NextFrame{};
    ++*n;
  }
}

TEST_F(RuntimeTest, DestroyedObjectsStopTheirWorkAndAreFreedAfterTheFrame) {
  Runtime& rt = Start(R"({"objects": [{"name": "Ads", "controllers": [{"type": "Probe"}], "children": [{"name": "Banner"}]}]})");
  ScreenObject& ads = *rt.Find("Ads");
  Probe& probe = *ads.Get<Probe>();
  ScreenObject& banner = *rt.Find("Ads/Banner");
  Ref<ScreenObject> bannerRef = &banner;
  Ref<Probe> probeRef = &probe;
  int steps = 0, done = 0;
  rt.Time().Start(&probe, EveryFrame(&steps));
  // The callback would run after one second. It is there to show that a tween on a destroyed
  // object does not complete.
  rt.Time().TweenLocalX(banner, 100, 1, [&] { ++done; });
  rt.RunFrame(1.0f / 60, {});
  EXPECT_EQ(steps, 1);
  // The counts are compared with this one, since other objects may exist besides these two.
  const long before = ScreenObject::Instances();
  rt.Destroy(ads);
  EXPECT_EQ(events.back(), "destroy Ads");
  // Readable until the frame ends; Refs read null at once.
  EXPECT_TRUE(ads.Destroyed());
  // Destroying Ads takes its child along at once, though only the parent was named.
  EXPECT_TRUE(banner.Destroyed());
  EXPECT_EQ(ads.name, "Ads");
  EXPECT_FALSE(bannerRef);
  EXPECT_EQ(probeRef.get(), nullptr);
  EXPECT_EQ(rt.Find("Ads"), nullptr);
  EXPECT_EQ(ScreenObject::Instances(), before);
  // A second and a half, longer than the tween, so done would be 1 had it gone on. After the first
  // of these frames ads, probe and banner refer to freed memory; only the Refs may still be asked.
  for (int i = 0; i < 90; ++i) rt.RunFrame(1.0f / 60, {});
  // Ads and Banner, both freed.
  EXPECT_EQ(ScreenObject::Instances(), before - 2);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(bannerRef);
}

TEST_F(RuntimeTest, ControllersMadeInCodeRunTheirSteps) {
  Runtime& rt = Start(R"({"objects": []})");
  ScreenObject& o = rt.CreateObject("Made");
  ScreenObject& child = rt.CreateObject("Child", &o);
  // Attach runs OnCreate before it returns, as the check below shows. The first frame still waits
  // for the next RunFrame.
  Probe& p = rt.Attach<Probe>(child);
  EXPECT_EQ(events.back(), "create Child count=0");
  EXPECT_EQ(rt.Find("Made/Child"), &child);
  rt.RunFrame(1.0f / 60, {});
  EXPECT_EQ(events.back(), "first Child");
  EXPECT_EQ(p.frames, 1);
}

TEST_F(RuntimeTest, ASetLoadedAgainPrefersItsOwnObjectsToSurvivors) {
  folders.WriteScreenSet(1, R"({"objects": [
    {"name": "Sound", "survives_load": true, "controllers": [{"type": "Probe"}]},
    {"name": "Toggle", "controllers": [{"type": "Probe", "settings": {"target": "Sound", "buddy": "Keeper"}}]}
  ]})");
  Runtime& rt = Start(R"({"objects": [{"name": "Keeper", "survives_load": true, "controllers": [{"type": "Probe"}]}]})");
  rt.LoadScreenSet(1);
  ScreenObject* firstSound = rt.Find("Sound");
  // The Sound of the first load survives this one, so there are now two roots with that name.
  rt.LoadScreenSet(1);
  ASSERT_EQ(rt.Error(), "");
  Probe& toggle = *rt.Find("Toggle")->Get<Probe>();
  EXPECT_NE(toggle.target, firstSound);  // the new set's own object, not the survivor of the same name
  EXPECT_EQ(toggle.target->Parent(), nullptr);
  EXPECT_EQ(toggle.buddy, rt.Find("Keeper")->Get<Probe>());  // only a survivor has this name
  std::string error;
  // A lookup by name at run time gives no preference to the latest set. With two matches it
  // returns null and an error instead of choosing one.
  EXPECT_EQ(rt.Resolve("Sound", error), nullptr);
  EXPECT_NE(error.find("names 2 objects"), std::string::npos);
}

TEST_F(RuntimeTest, AStalledFrameAdvancesGameTimeByAtMostAThirdOfASecond) {
  Runtime& rt = Start(R"({"objects": []})");
  rt.RunFrame(3600, {});
  // An hour's stall is cut to the bound, so timers and tweens don't leap ahead.
  EXPECT_FLOAT_EQ(rt.Time().DeltaTime(), kLongestFrame);
  rt.RunFrame(-1, {});
  EXPECT_EQ(rt.Time().DeltaTime(), 0);
  rt.RunFrame(std::numeric_limits<float>::quiet_NaN(), {});
  // Negative and not-a-number lengths count as zero, so time never runs backwards and one bad
  // reading cannot spoil the sum.
  EXPECT_EQ(rt.Time().DeltaTime(), 0);
  // Just the first frame's share: the two that followed added nothing.
  EXPECT_FLOAT_EQ(static_cast<float>(rt.Time().GameTime()), kLongestFrame);
  // A frame after a planned wait takes its whole length, up to the bound given.
  rt.RunFrame(0.9f, {}, 2);
  EXPECT_FLOAT_EQ(rt.Time().DeltaTime(), 0.9f);
  rt.RunFrame(3600, {}, 2);
  // The third argument replaces the usual bound for that call, but it is still a bound.
  EXPECT_FLOAT_EQ(rt.Time().DeltaTime(), 2);
}

TEST_F(RuntimeTest, HandlersWithAResultCanBeBound) {
  Runtime& rt = Start(R"({"objects": [{"name": "A", "controllers": [{"type": "Probe"}],
                                        "button": {"on_press": {"handler": "Total"}}}]})");
  rt.Press(*rt.Find("A"));
  EXPECT_EQ(events.back(), "total");
}

// A type registered for later, counting how often its registration runs.
int lateRegistrations = 0;
// Tells its creation apart from Probe's by the word "late" in its event, which matters where one
// object has both.
class Late : public Controller {
 public:
  int count = 0;
  void OnCreate() override { events.push_back("create late " + Object().name + " count=" + std::to_string(count)); }
};
// Counts before it adds the type, so running it twice would show in the counter.
void RegisterLate(Registry& registry) {
  ++lateRegistrations;
  registry.Add<Late>("Late").Setting("count", &Late::count);
}

TEST_F(RuntimeTest, TypesRegisteredForLaterAreDescribedOnceAScreenNamesOne) {
  lateRegistrations = 0;
  // Hands over the function without running it. Start below must succeed with types that are
  // already registered.
  registry.AddLater(RegisterLate);
  Runtime& rt = Start(R"({"objects": [{"name": "A", "controllers": [{"type": "Probe"}]}]})");
  EXPECT_EQ(lateRegistrations, 0) << "the first screens name only types added at once";

  folders.WriteScreenSet(1, R"({"objects": [
    {"name": "B", "controllers": [{"type": "Late", "settings": {"count": 2}}]},
    {"name": "C", "controllers": [{"type": "Late"}, {"type": "Probe"}]}
  ]})");
  rt.LoadScreenSet(1);
  EXPECT_EQ(rt.Error(), "");
  // Two objects name Late, but one run is enough for both.
  EXPECT_EQ(lateRegistrations, 1);
  // The old set is destroyed before the new one is created, and C's two controllers are created in
  // the order listed.
  EXPECT_EQ(events, (std::vector<std::string>{"create A count=0", "destroy A", "create late B count=2",
                                              "create late C count=0", "create C count=0"}));

  // A name no registration gives is refused, and nothing runs again.
  folders.WriteScreenSet(2, R"({"objects": [{"name": "D", "controllers": [{"type": "Early"}]}]})");
  rt.LoadScreenSet(2);
  EXPECT_NE(rt.Error().find("unknown controller \"Early\""), std::string::npos) << rt.Error();
  EXPECT_EQ(lateRegistrations, 1);
  // The failed load left set 1 as the current one.
  EXPECT_EQ(rt.CurrentScreenSet(), 1);
}

TEST_F(RuntimeTest, LoadingAMissingSetKeepsTheCurrentOne) {
  Runtime& rt = Start(R"({"objects": [{"name": "A"}]})");
  rt.LoadScreenSet(7);
  EXPECT_NE(rt.Error().find("set7.json: no such screen set"), std::string::npos) << rt.Error();
  EXPECT_EQ(rt.CurrentScreenSet(), 0);
  // The old objects are still there too, so a failed load is noticed before anything is dropped.
  EXPECT_NE(rt.Find("A"), nullptr);
}

TEST_F(RuntimeTest, AnObjectCanBeMovedOntoAnotherOnesPlaceOnScreen) {
  Runtime& rt = Start(R"({"objects": [
    {"name": "Board", "position": [0, 100], "scale": 2, "children": [{"name": "Cell", "position": [30, -20]}]},
    {"name": "Layer", "position": [-100, 0], "children": [{"name": "Marker"}]}
  ]})");
  ScreenObject& cell = *rt.Find("Board/Cell");
  ScreenObject& marker = *rt.Find("Layer/Marker");
  // The parent's scale applies to the child's offset: x = 360 + 2 x 30 = 420 and y = 640 + 100 - 2
  // x 20 = 700.
  EXPECT_EQ(rt.CentreOf(cell), (Vec2{420, 700}));
  rt.MoveCentreTo(marker, rt.CentreOf(cell));
  // MoveCentreTo works back through the new parent: Layer's centre is (260, 640), so the offset is
  // (420 - 260, 700 - 640).
  EXPECT_EQ(marker.position, (Vec2{160, 60}));
  EXPECT_EQ(rt.CentreOf(marker), rt.CentreOf(cell));
}

TEST_F(RuntimeTest, ATurnedObjectIsDrawnUpsideDownWithItsSubtree) {
  // The holder is turned at the screen's centre: its children's places turn
  // about it, a child turned again stands upright, and a fill shows from
  // the right.
  Runtime& rt = Start(R"({"objects": [
    {"name": "Holder", "turned": true, "size": [200, 100], "children": [
      {"name": "Label", "position": [-50, -30], "size": [60, 20], "text": {"text": "12", "size": 20}},
      {"name": "Upright", "position": [50, 0], "size": [40, 40], "turned": true,
       "picture": {"picture": "star", "color": [1, 1, 1, 1]}},
      {"name": "Bar", "position": [0, 40], "size": [100, 10], "picture": {"color": [1, 0, 0, 1], "fill": 0.25}}]}
  ]})");
  DrawList list = rt.Draw();
  ASSERT_EQ(list.items.size(), 3u);
  const auto& label = std::get<DrawText>(list.items[0]);
  EXPECT_EQ(label.box, (Rect{380, 660, 60, 20}));  // centred at (360 + 50, 640 + 30)
  EXPECT_TRUE(label.turned);
  const auto& upright = std::get<DrawPicture>(list.items[1]);
  // The offset (50, 0) turns to (-50, 0), which puts the centre at (310, 640). Two half turns
  // cancel out, so the picture itself is drawn upright.
  EXPECT_EQ(upright.dest, (Rect{290, 620, 40, 40}));
  EXPECT_FALSE(upright.turned);
  // The bar's centre turns to (360, 600), so it spans x 310 to 410. A quarter is 25 units, taken
  // from the right end: 385 to 410.
  EXPECT_EQ(std::get<DrawRect>(list.items[2]).dest, (Rect{385, 595, 25, 10}));
  EXPECT_TRUE(rt.TurnedOf(*rt.Find("Label")));
  EXPECT_FALSE(rt.TurnedOf(*rt.Find("Upright")));

  // Taps land on the same rectangle, turned or not.
  ScreenObject& star = *rt.Find("Upright");
  EXPECT_EQ(rt.HitTest(310, 640), &star);
  // Moving a child of a turned parent onto a screen point puts it there.
  rt.MoveCentreTo(star, {400, 700});
  // The point lies (40, 60) from the centre of the screen, and the turned parent reverses the sign
  // of both parts.
  EXPECT_EQ(star.position, (Vec2{-40, -60}));
  EXPECT_EQ(rt.CentreOf(star), (Vec2{400, 700}));
}

// Records the frame's phases in order; its sequence steps once a frame.
class Phases : public Controller {
 public:
  // Start runs the sequence up to its first wait at once, which is why "sequence start" comes
  // before this controller's first "frame".
  void OnFirstFrame() override {
    events.push_back("first-frame");
    Rt().Time().Start(this, Steps());
    Rt().Time().Repeat(this, "Tick", 0, 1, [] { events.push_back("repeat"); });
  }
  void OnFrame() override { events.push_back("frame"); }
  void Tap() { events.push_back("tap"); }
  // Waits twice in each round, once for the next frame and once for the end of that same frame, so
  // a full round fits into one frame.
  Sequence Steps() {
    events.push_back("sequence start");
    for (;;) {
      co_await NextFrame{};
      events.push_back("next-frame step");
      co_await EndOfFrame{};
      events.push_back("end-of-frame step");
    }
  }
};

TEST_F(RuntimeTest, AFrameRunsItsPhasesInOrderAndTimeScaleZeroHoldsOnlyTimedWork) {
  registry.Add<Phases>("Phases").Handler("Tap", &Phases::Tap);
  Runtime& rt = Start(R"({"objects": [{"name": "P", "size": [720, 1280], "picture": {},
    "controllers": [{"type": "Phases"}], "button": {"on_press": {"handler": "Tap"}}}]})");
  rt.RunFrame(1.0f / 60, {});
  // The sequence began in this frame and waits for the next one, so no step of it shows yet. The
  // repeat has no delay and fires after the per-frame step.
  EXPECT_EQ(events, (std::vector<std::string>{"first-frame", "sequence start", "frame", "repeat"}));
  events.clear();
  Touch(TouchPhase::Began, 10, 10);
  events.clear();
  Touch(TouchPhase::Ended, 10, 10);
  // Input comes first, then the per-frame step, then sequences. No repeat is due, as its interval
  // is one second.
  EXPECT_EQ(events, (std::vector<std::string>{"tap", "frame", "next-frame step", "end-of-frame step"}));
  events.clear();
  rt.Time().SetTimeScale(0);
  // Two seconds of real frames, enough for the repeat to fire if its clock were running. Per-frame
  // steps and frame waits count frames, so they go on.
  for (int i = 0; i < 120; ++i) rt.RunFrame(1.0f / 60, {});
  EXPECT_EQ(std::count(events.begin(), events.end(), "frame"), 120);
  EXPECT_EQ(std::count(events.begin(), events.end(), "next-frame step"), 120);
  EXPECT_EQ(std::count(events.begin(), events.end(), "repeat"), 0);
}

// A faulty description names the file and the entry, and loads nothing.
struct BadDescription {
  const char* name;
  const char* json;
  const char* message;
  // GoogleTest calls this to print a parameter; without it a failure would show the struct's raw
  // bytes.
  friend void PrintTo(const BadDescription& d, std::ostream* os) { *os << d.name; }
};

class LoaderErrorTest : public RuntimeTest, public ::testing::WithParamInterface<BadDescription> {};

// The check ahead of time and the load itself must both refuse the description. The runtime is
// built here because Start expects success.
TEST_P(LoaderErrorTest, NamesFileAndEntry) {
  folders.WriteScreenSet(0, GetParam().json);
  Runtime rt(backend, registry, RuntimeOptions{folders.assets(), folders.data(), true});
  std::string error;
  EXPECT_FALSE(rt.CheckScreenSets(error));
  EXPECT_NE(error.find("set0.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  rt.LoadScreenSet(0);
  EXPECT_NE(rt.Error(), "");
  // Even where a valid object comes before the faulty one, nothing of the set may remain in the
  // tree.
  EXPECT_TRUE(rt.Roots().empty());
}

// A message is matched as a part of the error and may carry the line, as in ":2:" for a fault on
// the second line of the JSON. The names become test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderErrorTest,
    ::testing::Values(
        BadDescription{"UnknownHandler", R"({"objects": [{"name": "A", "controllers": [{"type": "Probe"}]},
          {"name": "B", "button": {"on_press": {"object": "A", "handler": "Pong"}}}]})",
                       ":2: B: button.on_press: unknown handler \"Pong\" on \"A\" (its controllers: Probe)"},
        BadDescription{"SettingTargetMissing", R"({"objects": [{"name": "A", "controllers": [{"type": "Probe",
          "settings": {"target": "Nowhere"}}]}]})",
                       ":2: A: controller Probe: setting \"target\": no object \"Nowhere\""},
        BadDescription{"UnknownPicture", R"({"objects": [{"name": "A", "picture": {"picture": "moon"}}]})",
                       "A: picture.picture: unknown picture \"moon\""},
        BadDescription{"UnknownSetting", R"({"objects": [{"name": "A", "controllers": [{"type": "Probe", "settings": {"colour": 1}}]}]})",
                       "A: controller Probe: unknown setting \"colour\""},
        BadDescription{"UnknownController", R"({"objects": [{"name": "A", "controllers": [{"type": "Prob"}]}]})",
                       "A: unknown controller \"Prob\""},
        BadDescription{"HandlerArgumentNotWhole", R"({"objects": [{"name": "A", "controllers": [{"type": "Probe"}],
          "button": {"on_press": {"handler": "Choose", "arg": true}}}]})",
                       "handler \"Choose\" needs a whole-number \"arg\""},
        BadDescription{"HandlerTakesNoArgument", R"({"objects": [{"name": "A", "controllers": [{"type": "Probe"}],
          "button": {"on_press": {"handler": "Ping", "arg": 2}}}]})",
                       "handler \"Ping\" takes no argument"},
        BadDescription{"SettingNotWhole", R"({"objects": [{"name": "A", "controllers": [{"type": "Probe", "settings": {"count": 1.5}}]}]})",
                       "setting \"count\": needs a whole number"},
        BadDescription{"UnknownEntry", R"({"objects": [{"name": "A", "positon": [0, 0]}]})", "A: unknown entry \"positon\""},
        BadDescription{"NoTextElement", R"({"objects": [{"name": "A", "controllers": [{"type": "Probe", "settings": {"caption": "A"}}]}]})",
                       "object \"A\" has no a text element"},
        BadDescription{"NameOfTwoObjects", R"({"objects": [{"name": "A"}, {"name": "A"}, {"name": "B",
          "controllers": [{"type": "Probe", "settings": {"target": "A"}}]}]})",
                       "\"A\" names 2 objects"},
        BadDescription{"SurvivesLoadBelowTheRoot", R"({"objects": [{"name": "A", "children": [{"name": "B", "survives_load": true}]}]})",
                       "A/B: survives_load: only a root object"},
        BadDescription{"BadJson", "{\"objects\": [\n{\"name\": \"A\",}]}", "set0.json:2:14: expected a member name"},
        BadDescription{"UnknownSound", R"({"objects": [{"name": "A", "controllers": [{"type": "Probe", "settings": {"click": "boom"}}]}]})",
                       "unknown sound \"boom\""},
        BadDescription{"ColourOutOfRange", R"({"objects": [{"name": "A", "picture": {"color": [255, 0, 0]}}]})",
                       "A: picture.color: colour parts run from 0 to 1"},
        BadDescription{"NegativeSize", R"({"objects": [{"name": "A", "size": [-1, 10]}]})", "A: size and scale cannot be negative"},
        BadDescription{"OpacityNotANumber", R"({"objects": [{"name": "A", "panel": {"opacity": 2}}]})", "A: panel.opacity: needs a number"},
        BadDescription{"TextSizeZero", R"({"objects": [{"name": "A", "text": {"size": 0}}]})", "A: text.size: needs a number above 0"},
        BadDescription{"UnknownVerticalAlignment", R"({"objects": [{"name": "A", "text": {"valign": "bottom"}}]})",
                       "A: text.valign: needs \"top\" or \"middle\""},
        BadDescription{"TargetPathLeavesTheTree", R"({"objects": [{"name": "A", "controllers": [{"type": "Probe", "settings": {"target": "../../B"}}]}]})",
                       "setting \"target\": no object \"../../B\" from \"A\""}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace platform

namespace platform {
namespace {

class IncludeTest : public RuntimeTest {};

// Include paths start at screens/ even inside an included file: row.json lies in parts/ and still
// writes "parts/leaf.json".
TEST_F(IncludeTest, IncludedObjectsTakeThePlaceOfTheEntry) {
  folders.WriteAsset("screens/parts/row.json", R"({"objects": [
    {"name": "Left", "controllers": [{"type": "Probe", "settings": {"buddy": "../Right"}}]},
    {"name": "Right", "controllers": [{"type": "Probe"}], "children": [{"include": "parts/leaf.json"}]}
  ]})");
  folders.WriteAsset("screens/parts/leaf.json", R"({"objects": [{"name": "Leaf", "text": {"text": "x"}}]})");
  Runtime& rt = Start(R"({"objects": [
    {"name": "Top"},
    {"name": "Row", "children": [{"include": "parts/row.json"}, {"name": "After"}]},
    {"include": "parts/leaf.json"}
  ]})");
  std::vector<std::string> names;
  for (const auto& r : rt.Roots()) names.push_back(r->name);
  // Leaf stands where the include entry stood, with no object of its own for the included file.
  EXPECT_EQ(names, (std::vector<std::string>{"Top", "Row", "Leaf"}));
  ScreenObject* row = rt.Find("Row");
  // The include gives Left and Right, and After follows them.
  ASSERT_EQ(row->Children().size(), 3u);
  EXPECT_EQ(row->Children()[0]->name, "Left");
  EXPECT_EQ(row->Children()[2]->name, "After");
  // "../Right" in the included file goes up to Row, so relative paths work as if the objects had
  // been written there.
  EXPECT_EQ(rt.Find("Row/Left")->Get<Probe>()->buddy, rt.Find("Row/Right")->Get<Probe>());
  EXPECT_NE(rt.Find("Row/Right/Leaf"), nullptr);
}

struct BadInclude {
  std::string name;
  std::string set0;
  // Maps a path under screens/ to the text of that file. It is empty where the include should fail
  // without one.
  std::map<std::string, std::string> files;
  std::string message;
  friend void PrintTo(const BadInclude& b, std::ostream* os) { *os << b.name; }
};

class IncludeErrorTest : public RuntimeTest, public ::testing::WithParamInterface<BadInclude> {};

TEST_P(IncludeErrorTest, NamesTheFileThatIsWrong) {
  for (const auto& [name, text] : GetParam().files) folders.WriteAsset("screens/" + name, text);
  // A folder with a file's name: the include must be refused although the path exists.
  std::filesystem::create_directories(folders.assets() / "screens" / "folder.json");
  folders.WriteScreenSet(0, GetParam().set0);
  // This file exists just above screens/, so the case that points to it fails because of its path
  // and not because nothing is there.
  folders.WriteAsset("outside.json", R"({"objects": []})");
  Runtime rt(backend, registry, RuntimeOptions{folders.assets(), folders.data(), true});
  std::string error;
  EXPECT_FALSE(rt.CheckScreenSets(error));
  // Unlike the other error test, this one does not ask for set0.json in the message, since the
  // included file may be the one to name.
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  rt.LoadScreenSet(0);
  EXPECT_TRUE(rt.Roots().empty());
}

// The loop case needs two files, as a includes b and b includes a, and its message gives the whole
// chain. For "p//a.json" the file p/a.json does exist, so the empty part alone is the fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncludeErrorTest,
    ::testing::Values(
        BadInclude{"ErrorInIncludedFile", R"({"objects": [{"include": "p/a.json"}]})",
                   {{"p/a.json", "{\"objects\": [\n{\"name\": \"A\", \"positon\": [0, 0]}]}"}},
                   "screens/p/a.json:2: A: unknown entry \"positon\""},
        BadInclude{"BadJsonInIncludedFile", R"({"objects": [{"include": "p/a.json"}]})",
                   {{"p/a.json", "{\"objects\": [\n{\"name\": \"A\",}]}"}}, "screens/p/a.json:2:14: expected a member name"},
        BadInclude{"IncludeLoop", R"({"objects": [{"include": "p/a.json"}]})",
                   {{"p/a.json", "{\"objects\": [{\"name\": \"A\", \"children\": [{\"include\": \"p/b.json\"}]}]}"},
                    {"p/b.json", R"({"objects": [{"include": "p/a.json"}]})"}},
                   "includes itself (p/a.json -> p/b.json -> p/a.json)"},
        BadInclude{"MissingFile", R"({"objects": [{"include": "p/none.json"}]})", {}, "set0.json:1: include \"p/none.json\": no file"},
        BadInclude{"FolderForAFile", R"({"objects": [{"include": "folder.json"}]})", {}, "include \"folder.json\": no file"},
        BadInclude{"PathLeavesScreens", R"({"objects": [{"include": "../outside.json"}]})", {}, "needs a path of plain names under screens/"},
        BadInclude{"EmptyPathPart", R"({"objects": [{"include": "p//a.json"}]})", {{"p/a.json", R"({"objects": []})"}},
                   "needs a path of plain names"},
        BadInclude{"IncludeWithOtherEntries", R"({"objects": [{"include": "p/a.json", "name": "X"}]})", {}, "an include entry is"},
        BadInclude{"IncludedFileHoldsMore", R"({"objects": [{"include": "p/a.json"}]})", {{"p/a.json", R"({"objects": [], "background": [0, 0, 0]})"}},
                   "screens/p/a.json:1: an included file holds {\"objects\": [...]} and nothing else"},
        BadInclude{"UnknownHandlerInIncludedFile", R"({"objects": [{"include": "p/a.json"}]})",
                   {{"p/a.json", R"({"objects": [{"name": "B", "button": {"on_press": {"handler": "Nope"}}}]})"}},
                   "screens/p/a.json:1: B: button.on_press: unknown handler \"Nope\""}),
    [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace platform

namespace platform {
namespace {

int syncs = 0;
// Takes the place of the real disk sync: it counts the call and reports success, so the count
// measures how often the store is written.
bool CountSync(const std::filesystem::path&) {
  ++syncs;
  return true;
}

// Stores `count` stars in its per-frame step, as a page of level buttons would.
class Stars : public Controller {
 public:
  int count = 0;
  int round = 0;
  void OnFrame() override {
    // A new value in every frame makes each SetInt a real change; storing an equal value again
    // would leave nothing to write.
    ++round;
    for (int i = 0; i < count; ++i) Rt().Prefs().SetInt("star" + std::to_string(i), round);
  }
};

TEST(PreferenceWritesTest, AFrameOfChangesIsWrittenOnce) {
  testing::TestFolders folders;
  testing::FakeBackend backend;
  Registry registry;
  registry.Add<Stars>("Stars").Setting("count", &Stars::count);
  folders.WriteScreenSet(0, R"({"objects": [{"name": "Page", "controllers": [{"type": "Stars", "settings": {"count": 1}}]}]})");
  SetSyncToDisk(&CountSync);
  Runtime rt(backend, registry, RuntimeOptions{folders.assets(), folders.data(), true});
  rt.LoadScreenSet(0);
  rt.RunFrame(1.0f / 60, {});  // the first write has no older version to back up
  syncs = 0;
  rt.RunFrame(1.0f / 60, {});
  // The cost of a write with a single change, measured rather than fixed, so the test doesn't
  // depend on how many syncs one write takes.
  const int perWrite = syncs;
  EXPECT_GT(perWrite, 0);
  rt.Find("Page")->Get<Stars>()->count = 20;
  syncs = 0;
  rt.RunFrame(1.0f / 60, {});
  EXPECT_EQ(syncs, perWrite);  // 20 changes, one write
  EXPECT_FALSE(rt.Prefs().Dirty());

  Preferences reread;
  DevLog log;
  log.SetQuiet(true);
  reread.Open(folders.data() / "preferences.txt", log);
  // Read through a second store to see what reached the file. star19 was first set in the third
  // frame, when round was 3.
  EXPECT_EQ(reread.GetInt("star19"), 3);
  // The hook is not tied to this runtime, so it is taken out again before other tests run.
  SetSyncToDisk(nullptr);
}

}  // namespace
}  // namespace platform
