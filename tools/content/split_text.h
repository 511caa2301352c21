#pragma once
// Text split at every one of a separator character, empty pieces kept: the
// way the game splits its level records and book lines.

#include <string_view>
#include <vector>

namespace chess_content {

inline std::vector<std::string_view> SplitText(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return pieces;
}

}  // namespace chess_content
