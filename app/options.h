#pragma once
// The command line of the chess program.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;  // no window: run the script on a fixed frame duration
  bool help = false;
  bool editor = false;    // open the puzzle editor instead of the game
  std::string script;     // steps to play; empty = a player drives the window
  std::string dataDir;    // empty = the default data folder
  std::string assetsDir;  // empty = the assets/ the program was built with
  // Seeds every random choice (Easy's moves, the book's draws); none = a new seed each run.
  std::optional<std::uint32_t> seed;
};

// False with a one-line `error` for an unknown option, a missing value, an
// option given twice, a seed that is not a whole number of 32 bits or
// --headless without a script.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

std::string Usage();

// $XDG_DATA_HOME/chess-puzzles, else $HOME/.local/share/chess-puzzles;
// empty when neither variable is set (or both are relative).
std::string DefaultDataDir();

}  // namespace app
