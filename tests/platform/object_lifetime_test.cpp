// Destroyed objects are freed after their frame; weak references to them
// read null, and many loads or copies leave no more objects behind than one.
#include <gtest/gtest.h>

#include <string>

#include "fake_backend.h"
#include "platform/runtime.h"
#include "test_assets.h"

namespace platform {
namespace {

// The counters are static so that they can be read when the controllers themselves are gone. A
// count that grows over many rounds means something is not freed.
class Tracked : public Controller {
 public:
  Tracked() { ++instances; }
  ~Tracked() override { --instances; }
  static inline long instances = 0;
  static inline int pings = 0;

  Ref<ScreenObject> watched;
  Ref<Tracked> peer;
  // Gives each instance a running timer, so the tests also cover controllers that are destroyed
  // while they own timed work.
  void OnFirstFrame() override { Rt().Time().Repeat(this, "Tick", 0, 0.05, [] {}); }
  void Ping() { ++pings; }
};

class LifetimeTest : public ::testing::Test {
 protected:
  LifetimeTest() {
    registry.Add<Tracked>("Tracked")
        .Setting("watched", &Tracked::watched)
        .Setting("peer", &Tracked::peer)
        .Handler("Ping", &Tracked::Ping);
    // Only pings starts from zero. The instance count follows constructors and destructors, and
    // the tests compare it with an earlier reading.
    Tracked::pings = 0;
  }
  Runtime& Start() {
    runtime = std::make_unique<Runtime>(backend, registry, RuntimeOptions{folders.assets(), folders.data(), true});
    runtime->LoadScreenSet(0);
    EXPECT_EQ(runtime->Error(), "");
    return *runtime;
  }
  testing::TestFolders folders;
  testing::FakeBackend backend;
  Registry registry;
  std::unique_ptr<Runtime> runtime;
};

// A screen set of `rows` rows, each a button with a controller and a label.
std::string Rows(int rows, const std::string& extra = "") {
  // The extra object comes first and the comma is left out only while the text is empty. In each
  // row "./Label" and "." point back into the row itself, so every row holds references to its own
  // parts.
  std::string objects = extra;
  for (int i = 0; i < rows; ++i)
    objects += std::string(objects.empty() ? "" : ",") + R"({"name": "Row)" + std::to_string(i) +
               R"(", "size": [100, 40], "picture": {}, "button": {"on_press": {"handler": "Ping"}},
                  "controllers": [{"type": "Tracked", "settings": {"watched": "./Label", "peer": "."}}],
                  "children": [{"name": "Label", "text": {"text": "row"}}]})";
  return R"({"objects": [)" + objects + "]}";
}

TEST_F(LifetimeTest, ASurvivorsRefsAndBindingsIntoADroppedSetGoQuiet) {
  folders.WriteScreenSet(0, Rows(1, R"({"name": "Keep", "survives_load": true, "size": [720, 1280],
      "controllers": [{"type": "Tracked", "settings": {"watched": "Row0/Label", "peer": "Row0"}}],
      "button": {"on_press": {"object": "Row0", "handler": "Ping"}}})"));
  folders.WriteScreenSet(1, Rows(1));
  Runtime& rt = Start();
  Tracked& keep = *rt.Find("Keep")->Get<Tracked>();
  EXPECT_EQ(keep.watched.get(), rt.Find("Row0/Label"));
  EXPECT_EQ(keep.peer.get(), rt.Find("Row0")->Get<Tracked>());
  rt.Press(*rt.Find("Keep"));
  EXPECT_EQ(Tracked::pings, 1);

  rt.LoadScreenSet(1);
  // Set 1 has a Row0 of its own, yet the references turn null and do not move over to it. This
  // holds before any frame has run.
  EXPECT_FALSE(keep.watched);
  EXPECT_EQ(keep.peer.get(), nullptr);
  for (int i = 0; i < 3; ++i) rt.RunFrame(1.0f / 60, {});  // the old set is freed
  rt.Press(*rt.Find("Keep"));  // bound to a controller that is gone: nothing happens
  EXPECT_EQ(Tracked::pings, 1);
  EXPECT_FALSE(keep.watched);
  // The new Row0 has a working binding, so the count that stayed at 1 came from the dead target
  // and not from presses being ignored.
  rt.Press(*rt.Find("Row0"));
  EXPECT_EQ(Tracked::pings, 2);
}

TEST_F(LifetimeTest, ATapOnAButtonDestroyedUnderTheFingerPressesNothing) {
  folders.WriteScreenSet(0, Rows(1));
  Runtime& rt = Start();
  InputFrame down, up;
  down.touches.push_back({0, TouchPhase::Began, 360, 640});
  up.touches.push_back({0, TouchPhase::Ended, 360, 640});
  rt.RunFrame(1.0f / 60, down);
  rt.Destroy(*rt.Find("Row0"));
  // Row0 is gone before the finger lifts at the place where it was, so the button remembered from
  // the touch's start must not be used.
  rt.RunFrame(1.0f / 60, {});
  rt.RunFrame(1.0f / 60, up);
  EXPECT_EQ(Tracked::pings, 0);
}

TEST_F(LifetimeTest, TenThousandLoadsLeaveNoMoreObjectsThanTheFirstHundred) {
  folders.WriteScreenSet(0, Rows(10, R"({"name": "Keep", "survives_load": true,
      "controllers": [{"type": "Tracked", "settings": {"watched": "Row3", "peer": "Row3"}}]})"));
  folders.WriteScreenSet(1, Rows(10));
  folders.WriteScreenSet(2, Rows(20));
  Runtime& rt = Start();
  long objects = 0, controllers = 0;
  for (int round = 0; round < 10000; ++round) {
    // Read before this round's load, when round 99 has left set 2 in place. The last round, 9999,
    // is odd too and also ends on set 2, so equal trees are compared.
    if (round == 100) {
      objects = ScreenObject::Instances();
      controllers = Tracked::instances;
    }
    rt.LoadScreenSet(1 + round % 2);
    rt.RunFrame(1.0f / 60, {});
  }
  EXPECT_EQ(ScreenObject::Instances(), objects);
  EXPECT_EQ(Tracked::instances, controllers);
  EXPECT_EQ(rt.Roots().size(), 21u);  // the survivor and set 2's rows
}

// No copy is alive at either reading: the one at round 100 is taken before that round's copy, the
// last after the final copy was destroyed and freed.
TEST_F(LifetimeTest, TenThousandCopiesDestroyedLeaveNoMoreObjectsThanTheFirstHundred) {
  folders.WriteScreenSet(0, Rows(1, R"({"name": "Board", "size": [720, 1280]})"));
  Runtime& rt = Start();
  ScreenObject& row = *rt.Find("Row0");
  ScreenObject& board = *rt.Find("Board");
  long objects = 0, controllers = 0;
  for (int round = 0; round < 10000; ++round) {
    if (round == 100) {
      objects = ScreenObject::Instances();
      controllers = Tracked::instances;
    }
    ScreenObject& copy = rt.Copy(row, &board);
    // The copy must watch its own label and not that of the row it was made from.
    EXPECT_EQ(copy.Get<Tracked>()->watched.get(), copy.Find("Label"));
    Ref<Tracked> peer = copy.Get<Tracked>()->peer;
    // Lets the copy reach its first frame and start its timer, so that it is destroyed with work
    // pending.
    rt.RunFrame(1.0f / 60, {});
    rt.Destroy(copy);
    rt.RunFrame(1.0f / 60, {});
    EXPECT_FALSE(peer);
  }
  EXPECT_EQ(ScreenObject::Instances(), objects);
  EXPECT_EQ(Tracked::instances, controllers);
  EXPECT_TRUE(board.Children().empty());
}

}  // namespace
}  // namespace platform
