#pragma once
// Text cut at every separator character, each one a separator by itself and
// empty pieces kept: the way position texts, level records, book lines and
// the local leaderboard's reports are read. In the namespace of the rules,
// whose texts it was first written for.

#include <string_view>
#include <vector>

namespace Chess_Usercontrol {

template <class IsSeparator>
std::vector<std::string_view> SplitText(std::string_view text, IsSeparator isSeparator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || isSeparator(text[i])) {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return pieces;
}

inline std::vector<std::string_view> SplitText(std::string_view text, char separator) {
  return SplitText(text, [separator](char c) { return c == separator; });
}

}  // namespace Chess_Usercontrol
