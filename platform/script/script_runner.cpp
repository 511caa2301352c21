/*
 * Plays steps by feeding frames of input to the runtime and checking what it shows. Every Run
 * overload comes down to Play, which calls RunStep and puts the script's name and line before the
 * reason of a failure. Steps that take time go through Frame, which advances the runtime, counts
 * the frame and notices a closed window; the expect and dump steps run no frame and read the state
 * as it stands. The frame count and the closed and quit flags belong to the runner, so they carry
 * over from one Run to the next.
 */
#include "platform/script/script_runner.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "platform/files.h"
#include "platform/script/shown.h"

namespace platform::script {

namespace {
// Moves between the touch down and the touch up; with those two, a swipe takes six frames.
constexpr int kSwipeMoves = 4;
}

// The script's touches and keys are added after the backend's own, so both reach the runtime in
// the same frame. A frame in which the window closes is still run and counted; closed_ then stays
// set, and later calls return false too.
bool ScriptRunner::Frame(InputFrame scripted) {
  InputFrame in = backend_.PollInput();
  in.touches.insert(in.touches.end(), scripted.touches.begin(), scripted.touches.end());
  in.keysDown.insert(in.keysDown.end(), scripted.keysDown.begin(), scripted.keysDown.end());
  rt_.RunFrame(options_.frameDuration, in);
  ++frames_;
  if (options_.present) backend_.Present(rt_.Draw());
  if (in.quit) closed_ = true;
  return !closed_;
}

bool ScriptRunner::Touch(TouchPhase phase, float x, float y) {
  InputFrame in;
  in.touches.push_back({0, phase, x, y});
  return Frame(std::move(in));
}

// Returns false only when the step failed. A window that closes midway cuts the step short but is
// no failure; Play sees closed_ and ends the run.
bool ScriptRunner::RunStep(const Step& step, std::string& why) {
  const std::vector<float>& n = step.numbers;
  auto frames = [&](long long count) {
    for (long long i = 0; i < count && Frame({}); ++i) {
    }
  };
  switch (step.kind) {
    case StepKind::Frames: frames(static_cast<long long>(n[0])); break;
    // Rounded to the nearest whole frame, which also absorbs float error in the division: at 1/60
    // s a frame, 0.5 s gives 30 frames and 0.005 s gives none.
    case StepKind::Wait: frames(std::llround(n[0] / options_.frameDuration)); break;
    // The && leaves out the second frame when the window closed during the first.
    case StepKind::Tap: Touch(TouchPhase::Began, n[0], n[1]) && Touch(TouchPhase::Ended, n[0], n[1]); break;
    case StepKind::TouchDown: Touch(TouchPhase::Began, n[0], n[1]); break;
    case StepKind::TouchMove: Touch(TouchPhase::Moved, n[0], n[1]); break;
    case StepKind::TouchUp: Touch(TouchPhase::Ended, n[0], n[1]); break;
    case StepKind::Swipe: {
      bool open = Touch(TouchPhase::Began, n[0], n[1]);
      for (int i = 1; open && i <= kSwipeMoves; ++i) {
        // Dividing by one more than the number of moves keeps the last move short of the end,
        // which the touch up then reaches. From x 100 to 200 the moves are at 120, 140, 160 and
        // 180, and the touch ends at 200.
        float t = static_cast<float>(i) / (kSwipeMoves + 1);
        open = Touch(TouchPhase::Moved, n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t);
      }
      if (open) Touch(TouchPhase::Ended, n[2], n[3]);
      break;
    }
    case StepKind::Press:
      if (!Press(step, why)) return false;
      break;
    case StepKind::Key: {
      InputFrame in;
      in.keysDown.push_back(KeyNamed(step.name).value_or(Key::Escape));  // the parser took only known names
      Frame(std::move(in));
      break;
    }
    case StepKind::Screenshot:
      if (!backend_.SaveScreenshot(rt_.Draw(), step.name, why)) return false;
      break;
    case StepKind::Dump:
      if (step.name == "-") {
        if (!WriteOutput(DumpShown(rt_), why)) return false;
      } else if (!WriteFileAtomically(step.name, json::Write(DumpShown(rt_)), why)) {
        return false;
      }
      break;
    case StepKind::DumpText:
      if (!DumpText(step, why)) return false;
      break;
    case StepKind::ExpectShown:
    case StepKind::ExpectHidden:
    case StepKind::ExpectText:
    case StepKind::ExpectPicture:
    case StepKind::ExpectOver:
    case StepKind::ExpectClipboard:
    case StepKind::ExpectUncovered:
      if (!Expect(step, why)) return false;
      break;
    case StepKind::WaitUntil:
      if (!WaitUntil(step, why)) return false;
      break;
    case StepKind::Quit: quit_ = true; break;
  }
  // An error raised by the runtime fails the step even if the step itself went through. A step
  // that failed above has already returned with its own reason.
  if (!rt_.Error().empty()) {
    why = rt_.Error();
    return false;
  }
  return true;
}

// Finds the button and checks it before any frame runs, so a refused press sends no touch. The tap
// itself is two ordinary frames at the centre of the button's rectangle.
bool ScriptRunner::Press(const Step& step, std::string& why) {
  ScreenObject* o = rt_.Resolve(step.name, why);
  if (!o) return false;
  bool pressable = rt_.CanPress(*o, why);
  // A faded-out button would still take a tap, but no player would see it.
  if (pressable && rt_.OpacityOf(*o) <= 0) {
    pressable = false;
    why = "it is faded out";
  }
  if (!pressable) {
    // why already holds the reason, from CanPress or from the opacity test, and is wrapped here
    // with the object's full path.
    why = "cannot press " + Quoted(o->Path()) + ": " + why;
    return false;
  }
  Rect r = rt_.RectOf(*o);
  Touch(TouchPhase::Began, r.x + r.w / 2, r.y + r.h / 2) && Touch(TouchPhase::Ended, r.x + r.w / 2, r.y + r.h / 2);
  return true;
}

bool ScriptRunner::DumpText(const Step& step, std::string& why) {
  ScreenObject* o = rt_.Resolve(step.name, why);
  if (!o) return false;
  if (!o->text) {
    why = Quoted(o->Path()) + " has no text";
    return false;
  }
  json::Value line = json::Value::MakeObject();
  // The name goes out as the script wrote it, not as the full path, so a reader can match the
  // answer to its request.
  line.Set("name", json::Value::MakeString(step.name));
  line.Set("text", json::Value::MakeString(o->text->text));
  return WriteOutput(line, why);
}

bool ScriptRunner::Expect(const Step& step, std::string& why) {
  // Handled before the lookup because this step names no object.
  if (step.kind == StepKind::ExpectClipboard) {
    const std::optional<std::string> held = rt_.Sharing().ClipboardText();
    // No value means that the clipboard could not be read, which is told apart from one that holds
    // an empty text.
    if (!held) {
      why = "the system's clipboard cannot be read";
      return false;
    }
    if (*held != step.text) {
      why = "the clipboard holds " + Quoted(*held);
      return false;
    }
    return true;
  }
  ScreenObject* o = rt_.Resolve(step.name, why);
  if (!o) return false;
  switch (step.kind) {
    case StepKind::ExpectOver: {
      ScreenObject* place = rt_.Resolve(step.text, why);
      // Only the object has to be visible; the place needs to exist but may be hidden. If it is
      // not found, why comes from Resolve.
      if (!place || !Holds(StepKind::ExpectShown, *o, {}, why)) return false;
      const Vec2 centre = rt_.CentreOf(*o);
      if (!rt_.RectOf(*place).Contains(centre.x, centre.y)) {
        why = Quoted(o->Path()) + " is not over " + Quoted(place->Path());
        return false;
      }
      return true;
    }
    case StepKind::ExpectUncovered:
      if (!Holds(StepKind::ExpectShown, *o, {}, why)) return false;
      if (const ScreenObject* over = DrawnOver(rt_, *o)) {
        why = Quoted(o->Path()) + " is covered by " + Quoted(over->Path());
        return false;
      }
      return true;
    // The shown, hidden, text and picture conditions need just the one object, and Holds is shared
    // with wait-until.
    default: return Holds(step.kind, *o, step.text, why);
  }
}

bool ScriptRunner::WriteOutput(const json::Value& value, std::string& why) {
  std::ostream& out = options_.output ? *options_.output : std::cout;
  // The stream is tested after the flush, so a write that fails only when the buffer is emptied is
  // reported as well.
  if (out << json::WriteLine(value) << std::flush) return true;
  why = "cannot write to the standard output";
  return false;
}

// Text is compared before visibility is looked at, so a text condition can hold on a hidden
// object. The other conditions go by IsVisible.
bool ScriptRunner::Holds(StepKind condition, const ScreenObject& o, const std::string& text, std::string& why) const {
  if (condition == StepKind::ExpectText) {
    if (!o.text) {
      why = Quoted(o.Path()) + " has no text";
      return false;
    }
    if (o.text->text == text) return true;
    why = Quoted(o.Path()) + " shows " + Quoted(o.text->text);
    return false;
  }
  bool visible = IsVisible(rt_, o);
  if (condition == StepKind::ExpectPicture) {
    if (!visible) {
      why = Quoted(o.Path()) + " is hidden";
      return false;
    }
    // The picture's own alpha times the object's opacity: alpha 0.5 on a fully opaque object gives
    // 0.5 and fails. The bound just under 1 leaves room for float rounding.
    const float opacity = o.picture ? o.picture->color.a * rt_.OpacityOf(o) : 0;
    if (o.picture && o.picture->picture.name == text && opacity >= 0.999f) return true;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", double(opacity));
    why = Quoted(o.Path()) + " draws " + (o.picture && !o.picture->picture.name.empty()
                                              ? Quoted(o.picture->picture.name) + " at opacity " + shown
                                              : std::string("no picture"));
    return false;
  }
  // One comparison covers both conditions: a visible object satisfies ExpectShown, and one that is
  // not visible satisfies ExpectHidden.
  if (visible == (condition == StepKind::ExpectShown)) return true;
  why = Quoted(o.Path()) + " is " + (visible ? "shown" : "hidden");
  return false;
}

bool ScriptRunner::WaitUntil(const Step& step, std::string& why) {
  // Counted in frames of the fixed duration, like `wait`, so that the limit
  // is the same on every machine.
  const long long limit = std::llround(step.numbers[0] / options_.frameDuration);
  // The condition is tested before each frame and once more after the last. A limit of 1 s at 1/60
  // s a frame makes up to 61 tests and 60 frames, and a limit of 0 tests once without running a
  // frame.
  for (long long frame = 0;; ++frame) {
    // The object may appear only later (a screen-set load, a copy).
    ScreenObject* o = rt_.Resolve(step.name, why);
    // The object is looked up again on each pass, so no pointer is kept across a frame that might
    // destroy it. When the test fails, why keeps the latest reason for the message at the end.
    if (o && Holds(step.until, *o, step.text, why)) return true;
    if (frame == limit || closed_) break;
    Frame({});
    if (!rt_.Error().empty()) return true;  // reported by the caller
  }
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", double(step.numbers[0]));
  why = "still not so after " + std::string(seconds) + " s (" + std::to_string(limit) + " frames): " + why;
  return false;
}

// False does not by itself mean failure: after quit or a closed window result.ok stays true, and
// the run just ends.
bool ScriptRunner::Play(const Step& step, const std::string& name, RunResult& result) {
  std::string why;
  if (!RunStep(step, why)) {
    result.ok = false;
    result.message = name + ":" + std::to_string(step.line) + ": `" + step.source + "`: " + why;
    return false;
  }
  return !quit_ && !closed_;
}

RunResult ScriptRunner::Run(const std::vector<Step>& steps, const std::string& name) {
  RunResult result;
  for (const Step& step : steps)
    if (!Play(step, name, result)) break;
  result.frames = frames_;
  return result;
}

bool ScriptRunner::PlayLine(const std::string& line, int lineNumber, const std::string& name, RunResult& result) {
  std::optional<Step> step;
  std::string error;
  if (!ParseLine(line, lineNumber, step, error)) {
    // The parser's error already starts with the line number, so adding the name gives the same
    // "NAME:LINE:" form as a failed step.
    result = {false, name + ":" + error, frames_};
    return false;
  }
  return !step || Play(*step, name, result);
}

// Reading the next line may block, and no frame runs meanwhile. Earlier steps have already been
// played when a bad line turns up.
RunResult ScriptRunner::Run(std::istream& lines, const std::string& name) {
  RunResult result;
  int lineNumber = 0;
  for (std::string line; std::getline(lines, line);)
    if (!PlayLine(line, ++lineNumber, name, result)) break;
  result.frames = frames_;
  return result;
}

// Asks the feed again after each frame spent waiting. Only lines that arrive raise lineNumber, so
// waiting does not shift the numbers in messages.
RunResult ScriptRunner::Run(LineFeed& lines, const std::string& name, const std::function<bool()>& waitFrame) {
  RunResult result;
  int lineNumber = 0;
  for (std::string line;;) {
    const LineFeed::Poll poll = lines.Next(line);
    if (poll == LineFeed::Poll::Ended) break;
    if (poll == LineFeed::Poll::Waiting) {
      if (!waitFrame()) break;
      continue;
    }
    if (!PlayLine(line, ++lineNumber, name, result)) break;
  }
  result.frames = frames_;
  return result;
}

RunResult ScriptRunner::Run(std::string_view text, const std::string& name) {
  std::vector<Step> steps;
  std::string error;
  // The whole text is parsed before the first step plays, hence the frame count of 0.
  if (!ParseScript(text, steps, error)) return {false, name + ":" + error, 0};
  return Run(steps, name);
}

}  // namespace platform::script
