#pragma once
// The pieces every chess-cli command is made of: its table entry, the error
// that ends a run with a one-line message, and argument readers.

#include <cstdint>
#include <iosfwd>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace chess_cli {

// Bad input: the message goes to stderr as one line and the exit code is 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Io {
  std::ostream& out;
  std::ostream& err;
};

struct Command {
  std::string_view name;
  std::string_view arguments;  // as the usage line shows them
  std::string_view summary;
  int (*run)(std::span<const std::string> args, Io io);
};

// Every command, in the order --help lists them.
std::vector<Command> AllCommands();
std::vector<Command> RulesCommands();
std::vector<Command> EngineCommands();
std::vector<Command> ContentCommands();

// Runs one command line (without the program name); returns the exit code.
int Run(std::span<const std::string> args, Io io);

// A whole number in [min, max]; `what` names it in the message.
std::int64_t ParseNumber(std::string_view text, std::int64_t min, std::int64_t max, std::string_view what);

// Arguments that are not options, and the value of each "--name VALUE".
struct Arguments {
  std::vector<std::string> positional;
  std::vector<std::pair<std::string, std::string>> options;
  const std::string* Option(std::string_view name) const;
};
// `known` lists the option names the command takes, without "--".
Arguments SplitArguments(std::span<const std::string> args, std::span<const std::string_view> known);

// The whole content of an input file; a file that cannot be read (missing,
// a folder, a read error) is a UsageError naming it. `what` says which file
// it is in the message ("history").
std::string ReadInputFile(const std::string& path, std::string_view what);

// The words from `first` on joined by single spaces: a FEN may come as one
// argument or as several.
std::string JoinFrom(const std::vector<std::string>& words, std::size_t first);

}  // namespace chess_cli
