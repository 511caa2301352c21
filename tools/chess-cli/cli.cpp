/*
 * Turns a command line into one call from a command table, and the outcome into an exit code. Run
 * matches the first word against the table, hands the words after it to that entry's function, and
 * turns a UsageError thrown below it into one line on the error stream and code 2. The readers at
 * the end are for the commands to call on their words and files.
 */
#include "tools/chess-cli/cli.h"

#include <charconv>
#include <ostream>

#include "platform/files.h"

namespace chess_cli {

namespace {

void PrintHelp(std::ostream& out) {
  out << "usage: chess-cli COMMAND [ARGUMENTS]\n\n"
         "Tools for the people who work on the chess game and its content.\n"
         "A FEN is standard FEN text (upper case is side 2, rank 8 first), given\n"
         "as one argument or as several words.\n\n"
         "commands:\n";
  for (const Command& c : AllCommands()) {
    std::string line = "  " + std::string(c.name) + " " + std::string(c.arguments);
    // Pads short entries so the summaries line up; a longer entry stays whole, since resize would
    // cut it.
    if (line.size() < 44) line.resize(44, ' ');
    out << line << "  " << c.summary << "\n";
  }
  out << "\nchess-cli COMMAND --help shows one command's usage.\n";
}

}  // namespace

std::vector<Command> AllCommands() {
  std::vector<Command> all = RulesCommands();
  for (const Command& c : EngineCommands()) all.push_back(c);
  for (const Command& c : ContentCommands()) all.push_back(c);
  return all;
}

int Run(std::span<const std::string> args, Io io) {
  if (args.empty()) {
    PrintHelp(io.err);
    return 2;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp(io.out);
    return 0;
  }
  for (const Command& c : AllCommands()) {
    if (args[0] != c.name) continue;
    const auto rest = args.subspan(1);
    // Help is recognised only directly after the command name; further on, the word reaches the
    // command like any other.
    if (!rest.empty() && (rest[0] == "--help" || rest[0] == "-h")) {
      io.out << "usage: chess-cli " << c.name << " " << c.arguments << "\n" << c.summary << "\n";
      return 0;
    }
    try {
      // Exceptions of other types pass through to Run's caller.
      return c.run(rest, io);
    } catch (const UsageError& e) {
      io.err << "chess-cli " << c.name << ": " << e.what() << " (usage: chess-cli " << c.name << " " << c.arguments
             << ")\n";
      return 2;
    }
  }
  io.err << "chess-cli: unknown command '" << args[0] << "' (see chess-cli --help)\n";
  return 2;
}

std::int64_t ParseNumber(std::string_view text, std::int64_t min, std::int64_t max, std::string_view what) {
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first character that doesn't fit, so "12x" is caught by comparing `end`
  // with the end of the text.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
    throw UsageError(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", not '" + std::string(text) + "'");
  }
  return value;
}

// The pointer leads into `options` and holds only until that vector changes or goes away; null
// means the option was not given.
const std::string* Arguments::Option(std::string_view name) const {
  for (const auto& [key, value] : options)
    if (key == name) return &value;
  return nullptr;
}

Arguments SplitArguments(std::span<const std::string> args, std::span<const std::string_view> known) {
  Arguments result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Words under three characters are positional, which lets the lone "-" fields of a FEN
    // through.
    if (a.size() < 3 || a.rfind("--", 0) != 0) {
      result.positional.push_back(a);
      continue;
    }
    const std::string name = a.substr(2);
    bool isKnown = false;
    for (std::string_view k : known) isKnown = isKnown || k == name;
    if (!isKnown) throw UsageError("unknown option '" + a + "'");
    if (i + 1 >= args.size()) throw UsageError("option '" + a + "' needs a value");
    if (result.Option(name)) throw UsageError("option '" + a + "' given twice");
    // The next word is the value even if it starts with "--"; advancing `i` keeps it from being
    // read again.
    result.options.emplace_back(name, args[++i]);
  }
  return result;
}

std::string JoinFrom(const std::vector<std::string>& words, std::size_t first) {
  std::string joined;
  for (std::size_t i = first; i < words.size(); ++i) {
    if (i > first) joined += ' ';
    joined += words[i];
  }
  return joined;
}

std::string ReadInputFile(const std::string& path, std::string_view what) {
  std::string text, error;
  if (!platform::ReadWholeFile(path, text, error)) throw UsageError(std::string(what) + " file: " + error);
  return text;
}

}  // namespace chess_cli
