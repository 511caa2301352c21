#pragma once
// Runs a chess-cli command line in the test's process and keeps what it
// wrote.

#include <sstream>
#include <string>
#include <vector>

#include "tools/chess-cli/cli.h"

namespace chess_cli::testing {

struct CliResult {
  int code;
  std::string out, err;
};

inline CliResult RunCli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = Run(args, {out, err});
  return {code, out.str(), err.str()};
}

}  // namespace chess_cli::testing
