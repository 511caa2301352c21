/*
 * Turns the command line into an Options value and supplies the usage text and the default data
 * folder. ParseOptions walks the arguments once, stopping at the first error, and leaves the
 * checks that need the whole line, the seed's number and the script for a headless run, until
 * after the walk. A false return can leave the options partly filled.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>

namespace app {

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
  options = {};
  bool scriptSet = false, dataSet = false, assetsSet = false, seedSet = false;
  std::string seed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      continue;
    }
    // A flag's own value doubles as its "already given" mark, since a flag starts false and only
    // this loop sets it.
    bool* flag = arg == "--headless" ? &options.headless : arg == "--editor" ? &options.editor : nullptr;
    if (flag) {
      if (*flag) {
        error = arg + " given twice";
        return false;
      }
      *flag = true;
      continue;
    }
    // The references write straight into the options and the locals above, so one loop serves
    // every option that takes a value.
    struct Valued {
      const char* name;
      std::string& value;
      bool& set;
    };
    const Valued valued[] = {{"--script", options.script, scriptSet},
                             {"--data-dir", options.dataDir, dataSet},
                             {"--assets", options.assetsDir, assetsSet},
                             {"--seed", seed, seedSet}};
    bool known = false;
    for (const Valued& v : valued) {
      if (arg != v.name) continue;
      known = true;
      if (v.set) {
        error = arg + " given twice";
        return false;
      }
      // A value may not look like another option: "--script --headless" is refused, while
      // "--script -" passes because a single dash is not "--".
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")) {
        error = arg + " needs a value";
        return false;
      }
      // Stepping i here consumes the value, so the outer loop does not read it as an argument.
      v.value = args[++i];
      v.set = true;
    }
    if (!known) {
      error = "unknown argument \"" + arg + "\"";
      return false;
    }
  }
  if (seedSet) {
    std::uint32_t value = 0;
    auto [end, failure] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
    // Both tests are needed: "4294967296" fails as out of range, but "12x" parses as 12 and shows
    // only by end stopping at the x.
    if (failure != std::errc() || end != seed.data() + seed.size()) {
      error = "--seed needs a whole number from 0 to 4294967295, not \"" + seed + "\"";
      return false;
    }
    options.seed = value;
  }
  // Tested after the walk so that --script may follow --headless; with --help the usage is still
  // shown.
  if (options.headless && !scriptSet && !options.help) {
    error = "--headless needs --script FILE (there is nobody to play)";
    return false;
  }
  return true;
}

std::string Usage() {
  return "usage: chess [--headless] [--script FILE] [--data-dir DIR] [--assets DIR] [--seed N] [--editor]\n"
         "  --headless      no window: run the script on a fixed frame duration\n"
         "  --script FILE   play the steps in FILE (in the window unless --headless);\n"
         "                  FILE - reads them from standard input, each run as it arrives\n"
         "  --data-dir DIR  keep the preference store and written files in DIR\n"
         "  --assets DIR    read screens, pictures, sounds and fonts from DIR\n"
         "  --seed N        repeat every random choice of an earlier run with the same N\n"
         "  --editor        open the puzzle editor (it saves to Resources/level.txt in the data folder)\n";
}

std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative or empty value is passed over and HOME is tried next.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/chess-puzzles";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/chess-puzzles";
  return "";
}

}  // namespace app
