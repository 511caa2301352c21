/*
 * Reads the command line once into a name-to-value map that the const getters then look up; values
 * stay text until a caller asks for a number.
 */
#include "tools/authoring/tool_options.h"

#include <algorithm>
#include <stdexcept>

namespace authoring {

ToolOptions::ToolOptions(int argc, char** argv, const std::vector<std::string>& known) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const std::string name = a.rfind("--", 0) == 0 ? a.substr(2) : "";
    if (std::find(known.begin(), known.end(), name) == known.end())
      throw std::invalid_argument("unknown option '" + a + "'");
    if (i + 1 >= argc) throw std::invalid_argument("option '" + a + "' needs a value");
    // The next word is taken whatever it looks like, so "--a --b" stores "--b" under "a". A
    // repeated option keeps its last value.
    values_[name] = argv[++i];
  }
}

std::string ToolOptions::Text(const std::string& name, const std::string& fallback) const {
  const auto it = values_.find(name);
  return it == values_.end() ? fallback : it->second;
}

std::uint64_t ToolOptions::Number(const std::string& name, std::uint64_t fallback) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return fallback;
  // stoull stops at the first non-digit: "12x" leaves `used` at 2 against a size of 3 and is
  // refused. Overflow throws std::out_of_range from stoull itself.
  std::size_t used = 0;
  const std::uint64_t value = std::stoull(it->second, &used);
  if (used != it->second.size()) throw std::invalid_argument("--" + name + " needs a whole number");
  return value;
}

std::string ToolOptions::Required(const std::string& name) const {
  const auto it = values_.find(name);
  if (it == values_.end()) throw std::invalid_argument("--" + name + " is required");
  return it->second;
}

}  // namespace authoring
