/*
 * Turns script text into steps. ParseScript cuts the text into lines and hands each to ParseLine,
 * which looks up the first word in a table, reads the arguments that entry asks for and then
 * checks ranges and file endings. Both stop at the first bad line with a message. A step that
 * comes out therefore has the numbers its kind needs, and the runner can index them without
 * checking.
 */
#include "platform/script/script.h"

#include <cmath>
#include <utility>

#include "platform/number_text.h"

namespace platform::script {

namespace {

// Arguments are read in a fixed order: the numbers, then the name, then any extra word or text,
// which ParseLine handles by kind.
struct Grammar {
  const char* word;
  StepKind kind;
  int numbers;      // numeric arguments
  bool takesName;   // one word after the numbers
};

constexpr Grammar kSteps[] = {
    {"frames", StepKind::Frames, 1, false},        {"wait", StepKind::Wait, 1, false},
    {"tap", StepKind::Tap, 2, false},              {"swipe", StepKind::Swipe, 4, false},
    {"touch-down", StepKind::TouchDown, 2, false}, {"touch-move", StepKind::TouchMove, 2, false},
    {"touch-up", StepKind::TouchUp, 2, false},
    {"press", StepKind::Press, 0, true},           {"key", StepKind::Key, 0, true},
    {"screenshot", StepKind::Screenshot, 0, true}, {"dump", StepKind::Dump, 0, true},
    {"dump-text", StepKind::DumpText, 0, true},
    {"expect-shown", StepKind::ExpectShown, 0, true}, {"expect-hidden", StepKind::ExpectHidden, 0, true},
    {"expect-text", StepKind::ExpectText, 0, true},   {"expect-picture", StepKind::ExpectPicture, 0, true},
    {"expect-over", StepKind::ExpectOver, 0, true},
    {"expect-clipboard", StepKind::ExpectClipboard, 0, false},
    {"expect-uncovered", StepKind::ExpectUncovered, 0, true},
    {"wait-until", StepKind::WaitUntil, 1, true},
    {"quit", StepKind::Quit, 0, false},
};

// A carriage return is dropped only at the end, so lines that end in CR LF parse like the others.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Gives an empty word when nothing is left. What remains in rest keeps its leading blank, and
// ParseLine's searches for " #" and " text " count on that.
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  size_t end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  return word;
}

// Refuses infinity and NaN as well. NaN compares false with both bounds, so it would slip through
// the range check of wait.
bool ParseNumber(std::string_view word, float& out) {
  return platform::ParseNumber(word, out) && std::isfinite(out);
}

}  // namespace

bool ParseLine(std::string_view line, int lineNumber, std::optional<Step>& out, std::string& error) {
  // Cleared first and filled only at the very end, so a failed line leaves no step, and true with
  // no step means a blank or comment line.
  out.reset();
  std::string_view source = Trim(line);
  if (source.empty() || source.front() == '#') return true;

  std::string_view rest = source;
  std::string_view word = NextWord(rest);
  auto fail = [&](const std::string& what) {
    error = std::to_string(lineNumber) + ": `" + std::string(source) + "`: " + what;
    return false;
  };
  const Grammar* g = nullptr;
  for (const Grammar& candidate : kSteps)
    if (word == candidate.word) g = &candidate;
  if (!g) return fail("unknown step " + Quoted(word));
  // A text to compare runs to the end of the line, " #" included.
  bool textToEnd = g->kind == StepKind::ExpectText || g->kind == StepKind::ExpectClipboard ||
                   (g->kind == StepKind::WaitUntil && rest.find(" text ") != std::string_view::npos);
  // The rest of "tap 10 20 # start" becomes " 10 20" here. This must come before the arguments are
  // read, or the comment's words would count as unexpected ones.
  if (!textToEnd)
    if (size_t hash = rest.find(" #"); hash != std::string_view::npos) rest = rest.substr(0, hash);

  Step step{g->kind, lineNumber, std::string(source), {}, {}, {}};
  for (int i = 0; i < g->numbers; ++i) {
    std::string_view n = NextWord(rest);
    float value = 0;
    if (n.empty()) return fail(std::string(g->word) + " needs " + std::to_string(g->numbers) + " numbers");
    if (!ParseNumber(n, value)) return fail(Quoted(n) + " is not a number");
    step.numbers.push_back(value);
  }
  if (g->takesName) {
    step.name = std::string(NextWord(rest));
    if (step.name.empty()) return fail(std::string(g->word) + " needs a name");
    // The system would cut a file name at the NUL and write another file.
    if (step.name.find('\0') != std::string::npos) return fail("a name cannot hold a NUL byte");
  }
  if (g->kind == StepKind::ExpectPicture) {
    step.text = std::string(NextWord(rest));
    if (step.text.empty()) return fail("expect-picture needs NAME PICTURE");
  }
  if (g->kind == StepKind::ExpectOver) {
    step.text = std::string(NextWord(rest));
    if (step.text.empty() || step.text.find('\0') != std::string::npos) return fail("expect-over needs NAME PLACE");
  }
  if (g->kind == StepKind::WaitUntil) {
    std::string_view condition = NextWord(rest);
    if (condition == "shown") step.until = StepKind::ExpectShown;
    else if (condition == "hidden") step.until = StepKind::ExpectHidden;
    else if (condition == "text") step.until = StepKind::ExpectText;
    else return fail("wait-until needs SECONDS NAME shown|hidden|text TEXT");
  }
  // until starts as ExpectShown, so the last test holds only for a wait-until that read "text"
  // just above. Blanks around the text are trimmed, inner ones stay, and an empty text is
  // accepted. Emptying rest lets the check for leftovers pass.
  if (g->kind == StepKind::ExpectText || g->kind == StepKind::ExpectClipboard || step.until == StepKind::ExpectText) {
    rest = Trim(rest);
    step.text = std::string(rest);
    rest = {};
  }
  // Whatever no argument has taken is an error, so "tap 1 2 3" fails with unexpected "3".
  if (!Trim(rest).empty()) return fail("unexpected " + Quoted(Trim(rest)));

  // Checked once the arguments are in, since it reads numbers[0]. Whole numbers up to the limit
  // are exact in a float, so the comparison with floor is reliable: 2.5 fails, 3 passes.
  if ((g->kind == StepKind::Frames) &&
      (step.numbers[0] < 0 || step.numbers[0] != std::floor(step.numbers[0]) || step.numbers[0] > 1e7f))
    return fail("frames needs a whole number from 0 to 10000000");
  if ((g->kind == StepKind::Wait || g->kind == StepKind::WaitUntil) && (step.numbers[0] < 0 || step.numbers[0] > 1e5f))
    return fail(std::string(g->word) + " needs seconds from 0 to 100000");
  if (g->kind == StepKind::Key && !KeyNamed(step.name)) return fail("key is left, right, up, down or escape");
  if (g->kind == StepKind::Screenshot && !step.name.ends_with(".png")) return fail("screenshot needs a FILE.png");
  if (g->kind == StepKind::Dump && !step.name.ends_with(".json") && step.name != "-")
    return fail("dump needs a FILE.json or -");
  out = std::move(step);
  return true;
}

// Serves both the parser, which refuses a name without a key, and the runner, which looks the key
// up again when the step is played.
std::optional<Key> KeyNamed(std::string_view name) {
  static constexpr std::pair<std::string_view, Key> kKeys[] = {
      {"left", Key::Left}, {"right", Key::Right}, {"up", Key::Up}, {"down", Key::Down}, {"escape", Key::Escape}};
  for (const auto& [word, key] : kKeys)
    if (word == name) return key;
  return std::nullopt;
}

// Blank and comment lines add no step but still count, so messages carry the line's number in the
// text. On failure, steps keeps those parsed before the bad line.
bool ParseScript(std::string_view text, std::vector<Step>& steps, std::string& error) {
  steps.clear();
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    // A last line without a line break is still parsed, and a break at the very end adds no extra
    // line.
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    std::optional<Step> step;
    if (!ParseLine(line, lineNumber, step, error)) return false;
    if (step) steps.push_back(std::move(*step));
  }
  return true;
}

}  // namespace platform::script
