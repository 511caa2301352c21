#include "platform/script/script_runner.h"

#include <cmath>

#include "platform/files.h"
#include "platform/script/shown.h"

namespace platform::script {

namespace {
constexpr int kSwipeMoves = 4;
}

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

bool ScriptRunner::RunStep(const Step& step, std::string& why) {
  const std::vector<float>& n = step.numbers;
  auto frames = [&](long long count) {
    for (long long i = 0; i < count && Frame({}); ++i) {
    }
  };
  auto object = [&]() -> ScreenObject* { return rt_.Resolve(step.name, why); };
  switch (step.kind) {
    case StepKind::Frames: frames(static_cast<long long>(n[0])); break;
    case StepKind::Wait: frames(std::llround(n[0] / options_.frameDuration)); break;
    case StepKind::Tap: Touch(TouchPhase::Began, n[0], n[1]) && Touch(TouchPhase::Ended, n[0], n[1]); break;
    case StepKind::Swipe: {
      bool open = Touch(TouchPhase::Began, n[0], n[1]);
      for (int i = 1; open && i <= kSwipeMoves; ++i) {
        float t = static_cast<float>(i) / (kSwipeMoves + 1);
        open = Touch(TouchPhase::Moved, n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t);
      }
      if (open) Touch(TouchPhase::Ended, n[2], n[3]);
      break;
    }
    case StepKind::Press: {
      ScreenObject* o = object();
      if (!o) return false;
      bool pressable = rt_.CanPress(*o, why);
      // A faded-out button would still take a tap, but no player would see it.
      if (pressable && rt_.OpacityOf(*o) <= 0) {
        pressable = false;
        why = "it is faded out";
      }
      if (!pressable) {
        why = "cannot press " + Quoted(o->Path()) + ": " + why;
        return false;
      }
      Rect r = rt_.RectOf(*o);
      Touch(TouchPhase::Began, r.x + r.w / 2, r.y + r.h / 2) && Touch(TouchPhase::Ended, r.x + r.w / 2, r.y + r.h / 2);
      break;
    }
    case StepKind::Key: {
      InputFrame in;
      in.keysDown.push_back(step.name == "left" ? Key::Left : step.name == "right" ? Key::Right : Key::Escape);
      Frame(std::move(in));
      break;
    }
    case StepKind::Screenshot:
      if (!backend_.SaveScreenshot(rt_.Draw(), step.name, why)) return false;
      break;
    case StepKind::Dump:
      if (!WriteFileAtomically(step.name, json::Write(DumpShown(rt_)), why)) return false;
      break;
    case StepKind::ExpectShown:
    case StepKind::ExpectHidden: {
      ScreenObject* o = object();
      if (!o) return false;
      bool visible = IsVisible(rt_, *o);
      if (visible != (step.kind == StepKind::ExpectShown)) {
        why = Quoted(o->Path()) + " is " + (visible ? "shown" : "hidden");
        return false;
      }
      break;
    }
    case StepKind::ExpectText: {
      ScreenObject* o = object();
      if (!o) return false;
      if (!o->text) {
        why = Quoted(o->Path()) + " has no text";
        return false;
      }
      if (o->text->text != step.text) {
        why = Quoted(o->Path()) + " shows " + Quoted(o->text->text);
        return false;
      }
      break;
    }
    case StepKind::Quit: quit_ = true; break;
  }
  if (!rt_.Error().empty()) {
    why = rt_.Error();
    return false;
  }
  return true;
}

RunResult ScriptRunner::Run(const std::vector<Step>& steps, const std::string& name) {
  RunResult result;
  for (const Step& step : steps) {
    std::string why;
    if (!RunStep(step, why)) {
      result.ok = false;
      result.message = name + ":" + std::to_string(step.line) + ": `" + step.source + "`: " + why;
      break;
    }
    if (quit_ || closed_) break;
  }
  result.frames = frames_;
  return result;
}

RunResult ScriptRunner::Run(std::string_view text, const std::string& name) {
  std::vector<Step> steps;
  std::string error;
  if (!ParseScript(text, steps, error)) return {false, name + ":" + error, 0};
  return Run(steps, name);
}

}  // namespace platform::script
