#pragma once
// The "--name VALUE" options of the authoring tools.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace authoring {

class ToolOptions {
 public:
  // Throws std::invalid_argument for an unknown option or a missing value.
  ToolOptions(int argc, char** argv, const std::vector<std::string>& known);

  std::string Text(const std::string& name, const std::string& fallback) const;
  std::uint64_t Number(const std::string& name, std::uint64_t fallback) const;
  // Throws std::invalid_argument when the option was not given.
  std::string Required(const std::string& name) const;

 private:
  std::map<std::string, std::string> values_;
};

// Where Debian installs the analysing engine.
inline constexpr const char* DefaultEngine = "/usr/games/stockfish";

}  // namespace authoring
