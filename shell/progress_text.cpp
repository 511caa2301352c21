/*
 * Turns the progress table into one text and back. Reading splits the text by map, then level,
 * then number, and builds the records on the way; the first bad entry empties the table and ends
 * the reading with an error. Writing relies on order alone, since the text carries no map or level
 * numbers.
 */
#include "shell/progress_text.h"

#include <charconv>

#include "base/split_text.h"

namespace shell {

namespace {

// The whole text must be one number that fits an int: "12x" stops short of the end, and an empty
// or too large number fails too.
bool ReadInt(std::string_view text, int& out) {
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && failure == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Two maps of two levels give "*+1-0-0+0-0-0*+0-0-0+0-0-0".
std::string InitialProgressText(int maps, int levelsPerMap) {
  std::string text;
  for (int m = 0; m < maps; ++m) {
    text += '*';
    for (int p = 0; p < levelsPerMap; ++p) text += m == 0 && p == 0 ? "+1-0-0" : "+0-0-0";
  }
  return text;
}

bool ReadProgressText(std::string_view text, ProgressTable& table, std::string& error) {
  table.clear();
  const std::vector<std::string_view> maps = Chess_Usercontrol::SplitText(text, '*');
  bool anyLevel = false;
  // Piece 0 is what stands before the first '*' and is passed over, so k is also the map's number;
  // j counts the levels in the same way.
  for (std::size_t k = 1; k < maps.size(); ++k) {
    std::vector<game::MapDataRef> levels;
    const std::vector<std::string_view> entries = Chess_Usercontrol::SplitText(maps[k], '+');
    for (std::size_t j = 1; j < entries.size(); ++j) {
      const std::vector<std::string_view> numbers = Chess_Usercontrol::SplitText(entries[j], '-');
      int open = 0, star = 0, score = 0;
      // Numbers after the third are ignored; fewer than three reject the whole text.
      if (numbers.size() < 3 || !ReadInt(numbers[0], open) || !ReadInt(numbers[1], star) ||
          !ReadInt(numbers[2], score)) {
        table.clear();
        error = "map " + std::to_string(k) + ", level " + std::to_string(j) + ": not three numbers";
        return false;
      }
      levels.push_back(std::make_shared<game::MapData>(static_cast<int>(j), open, star, score));
      anyLevel = true;
    }
    table.emplace(static_cast<int>(k), std::move(levels));
  }
  // A map without levels is accepted as long as another map has one.
  if (!anyLevel) {
    table.clear();
    error = "no map holds a level";
    return false;
  }
  return true;
}

std::string WriteProgressText(const ProgressTable& table) {
  std::string text;
  // From map 1 upwards, because a section's place is what gives its number on reading.
  for (int m = 1; m <= static_cast<int>(table.size()); ++m) {
    text += '*';
    auto it = table.find(m);
    if (it == table.end()) continue;
    for (const game::MapDataRef& level : it->second)
      text += '+' + std::to_string(level->IsLock ? 0 : 1) + '-' + std::to_string(level->Star) + '-' +
              std::to_string(level->Score);
  }
  return text;
}

}  // namespace shell
