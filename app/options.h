#pragma once
// The command line of the chess program.

#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;  // no window: run the script on a fixed frame duration
  bool help = false;
  std::string script;     // steps to play; empty = a player drives the window
  std::string dataDir;    // empty = the default data folder
  std::string assetsDir;  // empty = the assets/ the program was built with
};

// False with a one-line `error` for an unknown option, a missing value, an
// option given twice or --headless without a script.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

std::string Usage();

// $XDG_DATA_HOME/chess-puzzles, else $HOME/.local/share/chess-puzzles;
// empty when neither variable is set (or both are relative).
std::string DefaultDataDir();

}  // namespace app
