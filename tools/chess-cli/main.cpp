/*
 * Hands the arguments after the program name to Run, and turns an escaping exception into exit
 * status 1.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/chess-cli/cli.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    return chess_cli::Run(args, {std::cout, std::cerr});
  } catch (const std::exception& e) {
    std::cerr << "chess-cli: " << e.what() << "\n";
    return 1;
  }
}
