// The headless driver's scripts, played against a small screen set with a
// recording backend.
#include "platform/script/script_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "fake_backend.h"
#include "platform/files.h"
#include "platform/script/shown.h"
#include "test_assets.h"

namespace platform::script {
namespace {

// Counts presses on a label, and records what the per-frame step sees.
class Counter : public Controller {
 public:
  // The loader fills this from the "label" setting in the screen set ("Screen/Label"). Add
  // dereferences it without a check, so a screen set that uses Counter must name a real text
  // object.
  TextElement* label = nullptr;
  int presses = 0;
  std::vector<std::string> seen;

  // Runs as the on_press handler of Plus with the "arg" from the JSON, which is 1, so presses
  // counts button presses. Rewriting the label lets scripts check the same count through text.
  void Add(int n) {
    presses += n;
    label->text = "count " + std::to_string(presses);
  }
  // Looks only at the first touch and cuts x to a whole number; y is not recorded. A frame with no
  // touch and no key adds nothing, so seen holds input frames back to back.
  void OnFrame() override {
    const InputFrame& in = Rt().Input();
    if (!in.touches.empty()) {
      const Touch& t = in.touches[0];
      // Indexed by the numeric value of the touch phase, so the words must stay in the order of
      // the enum's values.
      static const char* kPhase[] = {"began", "moved", "stationary", "ended", "canceled"};
      seen.push_back(std::string(kPhase[static_cast<int>(t.phase)]) + " " + std::to_string(static_cast<int>(t.x)));
    }
    if (Rt().KeyDown(Key::Left)) seen.push_back("left");
    if (Rt().KeyDown(Key::Up)) seen.push_back("up");
    if (Rt().KeyDown(Key::Down)) seen.push_back("down");
  }
};

class ScriptTest : public ::testing::Test {
 protected:
  // The order matters: the controller type is registered and the picture and screen set are
  // written before the runtime loads set 0, which refers to all of them.
  ScriptTest() {
    registry.Add<Counter>("Counter").Handler("Add", &Counter::Add).Setting("label", &Counter::label);
    folders.WritePicture("star", 40, 30);
    // Positions are offsets of an object's centre from the centre of its parent, with y growing
    // downwards. Plus has no position, so it covers x 260 to 460 and y 590 to 690 of the 720 by
    // 1280 screen. Over shares its centre with Under, is larger and comes later, so it covers
    // Under entirely. The remaining objects each give one reason why something cannot be seen or
    // pressed; the failure messages and dump order below depend on these values.
    folders.WriteScreenSet(0, R"({"objects": [
      {"name": "Screen", "size": [720, 1280], "controllers": [{"type": "Counter", "settings": {"label": "Screen/Label"}}],
       "children": [
        {"name": "Label", "position": [0, -400], "size": [400, 60], "text": {"text": "count 0"}},
        {"name": "Plus", "size": [200, 100], "picture": {}, "button": {"on_press": {"object": "Screen", "handler": "Add", "arg": 1}}},
        {"name": "Hidden", "shown": false, "size": [200, 100], "picture": {}, "button": {}},
        {"name": "Under", "position": [0, 300], "size": [200, 100], "picture": {}, "button": {}},
        {"name": "Over", "position": [0, 300], "size": [300, 200], "picture": {}},
        {"name": "Faded", "panel": {"opacity": 0, "blocks_touches": false}, "position": [0, 500], "size": [100, 100],
         "picture": {}, "button": {}},
        {"name": "Away", "position": [5000, 0], "size": [100, 100], "picture": {}, "button": {}},
        {"name": "Ghost", "panel": {"opacity": 0}, "position": [0, -200], "size": [100, 100], "picture": {},
         "button": {}},
        {"name": "Star", "position": [-200, 0], "size": [40, 30], "picture": {"picture": "star", "catches_taps": false}},
        {"name": "Faint", "position": [200, 0], "size": [40, 30],
         "picture": {"picture": "star", "color": [1, 1, 1, 0.5], "catches_taps": false}}
      ]}
    ]})");
    rt = std::make_unique<Runtime>(backend, registry, RuntimeOptions{folders.assets(), folders.data(), true});
    rt->LoadScreenSet(0);
  }

  // Makes a new runner each time but keeps the fixture's runtime, so presses, texts and shown
  // states carry over from one Play to the next within a test.
  RunResult Play(const std::string& text) { return ScriptRunner(*rt, backend).Run(text, "test.script"); }
  Counter& counter() { return *rt->Find("Screen")->Get<Counter>(); }

  testing::TestFolders folders;
  testing::FakeBackend backend;
  Registry registry;
  // Declared last so that it is destroyed first, while the backend and registry it was built with
  // still exist.
  std::unique_ptr<Runtime> rt;
};

TEST_F(ScriptTest, TapsPressesAndChecks) {
  // The tap at 360 640 is the centre of the screen and so lands on Plus; together with the named
  // press that makes two presses. The comments and the indentation check that the parser skips
  // both.
  RunResult r = Play(R"(# a comment
    tap 360 640
    press Screen/Plus   # trailing comment
    expect-text Label count 2
    expect-shown Plus
    expect-hidden Hidden
    expect-hidden Faded
    expect-hidden Away
    expect-picture Star star
    expect-over Over Under
    expect-over Label Screen
    expect-uncovered Over
    expect-uncovered Plus
    expect-uncovered Screen
    wait 0.5
    frames 3
  )");
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(counter().presses, 2);
  // Two frames for the tap, two for the press, 30 for half a second at 60 frames a second, and
  // three asked for outright. The expect steps take no frames.
  EXPECT_EQ(r.frames, 2 + 2 + 30 + 3);
}

TEST_F(ScriptTest, FailingStepEndsTheRunNamingLineAndStep) {
  struct Case {
    const char* script;
    const char* message;
  };
  // Messages are matched as substrings, so only some cases spell out the script name, line and
  // step. Faded and Ghost both have opacity 0 but differ on a press: Faded's panel also lets
  // touches pass and counts as hidden, while Ghost's does not and is reported as faded out. To
  // expect-uncovered, Ghost is simply hidden.
  const Case cases[] = {
      {"frames 1\npress Hidden\nframes 5", "test.script:2: `press Hidden`: cannot press \"Screen/Hidden\": it is hidden"},
      {"press Under", "test.script:1: `press Under`: cannot press \"Screen/Under\": it is covered by \"Screen/Over\""},
      {"press Faded", "cannot press \"Screen/Faded\": it is hidden (panel \"Screen/Faded\" lets touches pass)"},
      {"press Label", "cannot press \"Screen/Label\": it is not a button"},
      {"press Ghost", "cannot press \"Screen/Ghost\": it is faded out"},
      {"press Away", "cannot press \"Screen/Away\": it is off the screen"},
      {"press Nobody", "test.script:1: `press Nobody`: no object \"Nobody\""},
      {"expect-text Label count 9", "\"Screen/Label\" shows \"count 0\""},
      {"expect-shown Hidden", "\"Screen/Hidden\" is hidden"},
      {"expect-hidden Plus", "\"Screen/Plus\" is shown"},
      {"expect-text Plus x", "\"Screen/Plus\" has no text"},
      {"expect-picture Faint star", "\"Screen/Faint\" draws \"star\" at opacity 0.5"},
      {"expect-picture Star moon", "\"Screen/Star\" draws \"star\" at opacity 1"},
      {"expect-picture Plus star", "\"Screen/Plus\" draws no picture"},
      {"expect-picture Hidden star", "\"Screen/Hidden\" is hidden"},
      {"expect-over Label Plus", "\"Screen/Label\" is not over \"Screen/Plus\""},
      {"expect-over Hidden Screen", "\"Screen/Hidden\" is hidden"},
      {"expect-over Plus Nobody", "no object \"Nobody\""},
      {"expect-uncovered Under", "\"Screen/Under\" is covered by \"Screen/Over\""},
      {"expect-uncovered Ghost", "\"Screen/Ghost\" is hidden"},
  };
  for (const Case& c : cases) {
    rt->Find("Plus")->button->interactable = true;
    RunResult r = Play(c.script);
    EXPECT_FALSE(r.ok) << c.script;
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
  }
  // A button that is shown and uncovered but not interactable is refused with a reason of its own.
  // This comes after the loop because the loop sets the flag back to true for each case.
  rt->Find("Plus")->button->interactable = false;
  RunResult r = Play("press Plus");
  EXPECT_NE(r.message.find("it is inert"), std::string::npos) << r.message;
}

TEST_F(ScriptTest, BadScriptFailsBeforeAnyFrame) {
  const char* cases[][2] = {
      {"frames 1\ntapp 1 2", "test.script:2: `tapp 1 2`: unknown step \"tapp\""},
      {"tap 1", "`tap 1`: tap needs 2 numbers"},
      {"tap 1 x", "\"x\" is not a number"},
      {"frames 1.5", "frames needs a whole number"},
      {"frames -1", "frames needs a whole number"},
      {"wait -2", "wait needs seconds"},
      {"key space", "key is left, right, up, down or escape"},
      {"press", "press needs a name"},
      {"expect-over Plus", "expect-over needs NAME PLACE"},
      {"quit now", "unexpected \"now\""},
      {"screenshot shot.bmp", "needs a FILE.png"},
  };
  for (const auto& c : cases) {
    RunResult r = Play(c[0]);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(c[1]), std::string::npos) << r.message;
    EXPECT_EQ(r.frames, 0);
  }
}

TEST_F(ScriptTest, ANulByteInANameIsRefusedRatherThanCut) {
  const std::string cut = (folders.data() / "a").string();
  // The explicit lengths, 7 and 2, keep the NUL inside the strings; built from a plain literal
  // they would end before it. The NUL follows a path that is valid by itself, so a name cut there
  // would make dump write to the file "a".
  for (const std::string& step : {"dump " + cut + std::string("\0b.json", 7), "press Plus" + std::string("\0x", 2)}) {
    RunResult r = Play(step);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("a name cannot hold a NUL byte"), std::string::npos) << r.message;
  }
  // The message alone would not show that nothing was written under the shortened name.
  EXPECT_FALSE(std::filesystem::exists(cut));
}

TEST_F(ScriptTest, SwipeAndKeysReachPerFrameSteps) {
  RunResult r = Play("swipe 100 600 600 600\nkey left\nkey up\nkey down");
  ASSERT_TRUE(r.ok) << r.message;
  // The swipe takes six frames: a touch down at 100, four moves of 100 each and a release at 600.
  // Each key appears once, so a key step holds KeyDown for a single frame. Comparing the whole
  // list also catches extra or missing frames of input.
  EXPECT_EQ(counter().seen, (std::vector<std::string>{"began 100", "moved 200", "moved 300", "moved 400", "moved 500",
                                                      "ended 600", "left", "up", "down"}));
}

TEST_F(ScriptTest, QuitEndsTheRunSuccessfully) {
  // Pressing Hidden would fail the run, so a successful result proves that nothing after quit is
  // played.
  RunResult r = Play("press Plus\nquit\npress Hidden");
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(counter().presses, 1);
}

TEST_F(ScriptTest, ScreenshotsGoThroughTheBackend) {
  RunResult r = Play("screenshot out/first.png\npress Plus\nscreenshot second.png");
  ASSERT_TRUE(r.ok) << r.message;
  ASSERT_EQ(backend.screenshots.size(), 2u);
  EXPECT_EQ(backend.screenshots[0].first, "out/first.png");
  // Taken after the press, so its draw list must already hold the new label text.
  const DrawList& shot = backend.screenshots[1].second;
  EXPECT_EQ(shot.width, 720);
  bool sawText = false;
  // Each text item overwrites the flag, so the last one decides. That works while Label is the
  // only text in the screen set.
  for (const DrawItem& item : shot.items)
    if (const auto* t = std::get_if<DrawText>(&item)) sawText = t->text == "count 1";
  EXPECT_TRUE(sawText);
  EXPECT_TRUE(backend.presented.empty());  // headless runs draw only for screenshots

  // A refusal by the backend must fail the step and name the file, not pass unnoticed.
  backend.failScreenshots = true;
  r = Play("screenshot x.png");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("cannot write x.png"), std::string::npos);
}

TEST_F(ScriptTest, DumpListsWhatIsShown) {
  const std::string file = (folders.data() / "dump.json").string();
  // Turned in code, since no object in the screen set is; Star stays upright for comparison.
  rt->Find("Faint")->turned = true;
  RunResult r = Play("press Plus\ndump " + file);
  ASSERT_TRUE(r.ok) << r.message;
  std::string text, error;
  ASSERT_TRUE(ReadWholeFile(file, text, error));
  json::Value doc;
  ASSERT_TRUE(json::Parse(text, doc, error)) << error;
  std::vector<std::string> paths;
  for (const json::Value& o : doc.Find("objects")->Items()) paths.push_back(o.Find("path")->AsString());
  // Parents come before children, in the order of the screen set. Hidden, Faded, Away and Ghost
  // are left out, being switched off, faded out or off the screen. The fixed indexes below rely on
  // this order: 1 is Label, 2 Plus, 5 Star and 6 Faint.
  EXPECT_EQ(paths, (std::vector<std::string>{"Screen", "Screen/Label", "Screen/Plus", "Screen/Under", "Screen/Over",
                                              "Screen/Star", "Screen/Faint"}));
  const json::Value& label = doc.Find("objects")->Items()[1];
  EXPECT_EQ(label.Find("text")->AsString(), "count 1");
  // The dump gives the top left corner in screen pixels: x is 720/2 - 400/2 = 160, and y is 1280/2
  // - 400 - 60/2 = 210.
  EXPECT_EQ(label.Find("x")->AsNumber(), 160);
  EXPECT_EQ(label.Find("y")->AsNumber(), 210);
  EXPECT_EQ(doc.Find("objects")->Items()[2].Find("button")->AsString(), "interactable");
  // Drawn upside down: said so; upright: nothing said.
  EXPECT_FALSE(doc.Find("objects")->Items()[5].Find("turned"));
  // Must be an ASSERT, because the next line dereferences the result.
  ASSERT_TRUE(doc.Find("objects")->Items()[6].Find("turned"));
  EXPECT_TRUE(doc.Find("objects")->Items()[6].Find("turned")->AsBool());
}

TEST_F(ScriptTest, DumpTextWritesAnObjectsTextShownOrNot) {
  // Hidden on purpose: the press still updates the label's text, and dump-text must report it
  // although dump would leave the object out.
  rt->Find("Label")->Hide();
  std::ostringstream out;
  RunResult r = ScriptRunner(*rt, backend, {1.0f / 60, false, &out}).Run("press Plus\ndump-text Label", "s");
  ASSERT_TRUE(r.ok) << r.message;
  // The name is printed as the script wrote it, not as the full path, and the record is one line
  // ending in a newline.
  EXPECT_EQ(out.str(), "{\"name\": \"Label\", \"text\": \"count 1\"}\n");

  const std::pair<const char*, const char*> failures[] = {
      {"dump-text Plus", "s:1: `dump-text Plus`: \"Screen/Plus\" has no text"},
      {"dump-text Nobody", "no object \"Nobody\""},
      {"dump-text", "dump-text needs a name"},
  };
  for (const auto& [script, message] : failures) {
    r = ScriptRunner(*rt, backend, {1.0f / 60, false, &out}).Run(script, "s");
    EXPECT_FALSE(r.ok) << script;
    EXPECT_NE(r.message.find(message), std::string::npos) << r.message;
  }
}

TEST_F(ScriptTest, WindowClosedEndsTheRun) {
  // Reports a closed window on the third poll. It needs a runtime of its own below, since the
  // fixture's runtime is tied to the fixture's backend.
  class ClosingBackend : public testing::FakeBackend {
   public:
    InputFrame PollInput() override {
      InputFrame in;
      // Assigns the result of the comparison, so quit is true on the third poll alone.
      in.quit = ++polls == 3;
      return in;
    }
    int polls = 0;
  } closing;
  Runtime runtime(closing, registry, RuntimeOptions{folders.assets(), folders.data(), true});
  runtime.LoadScreenSet(0);
  // The second option makes the runner present its frames, which is why three are counted below.
  // The press of Hidden would fail if it were reached, so success shows that closing the window
  // drops the remaining steps.
  RunResult r = ScriptRunner(runtime, closing, {1.0f / 60, true}).Run("frames 100\npress Hidden", "s");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.frames, 3);
  EXPECT_EQ(closing.presented.size(), 3u);
}

}  // namespace
}  // namespace platform::script

namespace platform::script {
namespace {

TEST_F(ScriptTest, WaitUntilRunsFramesUntilTheConditionHolds) {
  // At 60 frames a second these fire after 30 and 60 frames. The first wait therefore takes 30
  // frames, the second 30 more and the third none, all well inside their limits of 2 seconds. The
  // awaited text contains a "#", which after a press step would begin a comment.
  rt->Time().After(nullptr, 0.5, [this] { rt->Find("Hidden")->Show(); });
  rt->Time().After(nullptr, 1.0, [this] { rt->Find("Label")->text->text = "done # now"; });
  RunResult r = Play("wait-until 2 Hidden shown\nwait-until 2 Label text done # now\nwait-until 2 Plus shown");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.frames, 60);  // the last condition held at once

  // The limit is turned into frames: 0.5 s is 30 and 0.1 s is 6. An unknown name is not refused at
  // once but waits out its limit like any unmet condition. The last four are malformed steps. The
  // label still shows the text set by the timer above.
  const std::pair<const char*, const char*> failures[] = {
      {"wait-until 0.5 Plus hidden", "test.script:1: `wait-until 0.5 Plus hidden`: still not so after 0.5 s (30 frames): "
                                     "\"Screen/Plus\" is shown"},
      {"wait-until 0.1 Label text nothing", "\"Screen/Label\" shows \"done # now\""},
      {"wait-until 0.1 Nobody shown", "still not so after 0.1 s (6 frames): no object \"Nobody\""},
      {"wait-until 1 Plus", "wait-until needs SECONDS NAME shown|hidden|text TEXT"},
      {"wait-until 1 Plus visible", "wait-until needs SECONDS NAME shown|hidden|text TEXT"},
      {"wait-until -1 Plus shown", "wait-until needs seconds"},
      {"wait-until 1 Plus shown now", "unexpected \"now\""},
  };
  for (const auto& [script, message] : failures) {
    RunResult f = Play(script);
    EXPECT_FALSE(f.ok) << script;
    EXPECT_NE(f.message.find(message), std::string::npos) << f.message;
  }
}

TEST_F(ScriptTest, StepsFromAStreamRunAsTheyArriveAndDumpToTheOutput) {
  // Each line is played before the next is read: the press of line 1 has
  // happened when line 2 is asked for.
  class Lines : public std::stringbuf {
   public:
    Lines(std::vector<std::string> lines, const int& presses) : lines_(std::move(lines)), presses_(presses) {}
    // Called when the stream has used up its current text. Handing out one line per call keeps the
    // stream from reading ahead, so the moment of each call shows when the runner asks for more.
    int underflow() override {
      // One line has been handed out and the second is being asked for. presses_ refers to the
      // live counter, so it shows whether the first line has already been played.
      if (next_ == 1) {
        EXPECT_EQ(presses_, 1) << "line 1 did not run before line 2 was read";
      }
      if (next_ == lines_.size()) return traits_type::eof();
      // Replaces the buffer's contents and resets its read position; the base class then returns
      // the first character of the new line.
      str(lines_[next_++]);
      return std::stringbuf::underflow();
    }

   private:
    std::vector<std::string> lines_;
    const int& presses_;
    size_t next_ = 0;
  } buffer({"press Plus\n", "dump -\n", "# nothing\n", "dump -\n", "bogus\n", "press Plus\n"}, counter().presses);
  std::istream in(&buffer);
  std::ostringstream out;
  RunResult r = ScriptRunner(*rt, backend, {1.0f / 60, false, &out}).Run(in, "stdin");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "stdin:5: `bogus`: unknown step \"bogus\"");
  // Unlike a script given as text, a stream is not checked ahead: the first press has run by the
  // time the bad line is met, and the press after it never does.
  EXPECT_EQ(counter().presses, 1);
  const std::string text = out.str();
  // Each dump to "-" must be a single line, so that a reader of the output can split it at
  // newlines; two dumps give exactly two.
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
  std::string line = text.substr(0, text.find('\n')), error;
  json::Value doc;
  ASSERT_TRUE(json::Parse(line, doc, error)) << error;
  EXPECT_EQ(doc.Find("objects")->Items()[1].Find("text")->AsString(), "count 1");
}

TEST_F(ScriptTest, WhileNoLineHasArrivedTheWaitingFramesRun) {
  // Lines that come in between waits; each wait is a frame of the window.
  class Feed : public LineFeed {
   public:
    explicit Feed(std::vector<std::string> script) : script_(std::move(script)) {}
    // Plays the list back one entry per call. "(wait)" stands for a moment with no input yet, and
    // line is set only when Line is returned.
    Poll Next(std::string& line) override {
      if (next_ == script_.size()) return Poll::Ended;
      if (script_[next_] == "(wait)") {
        ++next_;
        return Poll::Waiting;
      }
      line = script_[next_++];
      return Poll::Line;
    }

   private:
    std::vector<std::string> script_;
    std::size_t next_ = 0;
  } feed({"(wait)", "(wait)", "press Plus", "(wait)", "press Plus", "(wait)"});
  std::vector<int> pressesSeen;  // by each waiting frame
  // The callback runs once for each Waiting answer; returning true goes on polling and false ends
  // the run.
  RunResult r = ScriptRunner(*rt, backend).Run(feed, "stdin", [&] {
    pressesSeen.push_back(counter().presses);
    return true;
  });
  EXPECT_TRUE(r.ok) << r.message;
  // Two waits come before the first press, one follows it and one follows the second, so each
  // press has finished before the next poll.
  EXPECT_EQ(pressesSeen, (std::vector<int>{0, 0, 1, 2}));
  EXPECT_EQ(r.frames, 4);  // the presses' own frames, not the waits

  // A window closed while waiting ends the run; the lines after it never play.
  Feed closing({"(wait)", "press Plus"});
  r = ScriptRunner(*rt, backend).Run(closing, "stdin", [] { return false; });
  EXPECT_TRUE(r.ok) << r.message;
  // Still the two presses of the first feed. Closing the window counts as success, as it does in
  // the middle of a script.
  EXPECT_EQ(counter().presses, 2);

  Feed bad({"(wait)", "bogus"});
  r = ScriptRunner(*rt, backend).Run(bad, "stdin", [] { return true; });
  EXPECT_EQ(r.message, "stdin:1: `bogus`: unknown step \"bogus\"");
}

}  // namespace
}  // namespace platform::script
