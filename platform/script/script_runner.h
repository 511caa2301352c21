#pragma once
// Plays a script (see script.h) against the runtime. Every frame takes the
// backend's input (a window may be closed meanwhile) and adds the script's
// touches and keys; with `present`, every frame is shown through the
// backend, which keeps a window at its frame rate.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/json.h"
#include "platform/runtime.h"
#include "platform/script/script.h"

namespace platform::script {

struct RunnerOptions {
  float frameDuration = 1.0f / 60;
  bool present = false;
  std::ostream* output = nullptr;  // where `dump -` writes; standard output when null
};

struct RunResult {
  bool ok = true;
  // On failure "NAME:LINE: `STEP`: why"; else empty.
  std::string message;
  long long frames = 0;
};

// Lines of a script that arrive while the game goes on (another program's
// pipe into a window): asking for the next one never blocks.
class LineFeed {
 public:
  enum class Poll { Line, Waiting, Ended };
  virtual ~LineFeed() = default;
  // Line: `line` holds the next one, without its line break.
  virtual Poll Next(std::string& line) = 0;
};

class ScriptRunner {
 public:
  ScriptRunner(Runtime& runtime, Backend& backend, RunnerOptions options = {})
      : rt_(runtime), backend_(backend), options_(options) {}

  // `name` is the script's file name, for messages.
  RunResult Run(const std::vector<Step>& steps, const std::string& name);
  // Parses and runs a script text; a parse error fails before any frame.
  RunResult Run(std::string_view text, const std::string& name);
  // Runs each line as soon as it has been read (a pipe from another
  // program), until the stream ends, a step fails or one quits.
  RunResult Run(std::istream& lines, const std::string& name);
  // Like the stream, but while no line is there `waitFrame` runs (a frame
  // of the window, which goes on being drawn and answering the player);
  // its false (the window closed) ends the run.
  RunResult Run(LineFeed& lines, const std::string& name, const std::function<bool()>& waitFrame);

 private:
  // One frame with the script's input; false when the window closed.
  bool Frame(InputFrame scripted);
  bool Touch(TouchPhase phase, float x, float y);
  bool RunStep(const Step& step, std::string& why);
  bool Press(const Step& step, std::string& why);
  bool DumpText(const Step& step, std::string& why);
  // The expect-... steps: true when the step's condition holds.
  bool Expect(const Step& step, std::string& why);
  bool WaitUntil(const Step& step, std::string& why);
  // One line of the output (`dump -`, `dump-text`), flushed for a reader waiting on it.
  bool WriteOutput(const json::Value& value, std::string& why);
  // The step's condition on the object: holds, or false with what is shown instead.
  bool Holds(StepKind condition, const ScreenObject& o, const std::string& text, std::string& why) const;
  // Runs one parsed step into `result`; false when the run ends.
  bool Play(const Step& step, const std::string& name, RunResult& result);
  // Parses and plays one line; false when the run ends.
  bool PlayLine(const std::string& line, int lineNumber, const std::string& name, RunResult& result);

  Runtime& rt_;
  Backend& backend_;
  RunnerOptions options_;
  long long frames_ = 0;
  bool closed_ = false;
  bool quit_ = false;
};

}  // namespace platform::script
