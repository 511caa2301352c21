#pragma once
// The saved progress of every puzzle level as one text:
//   "*" starts a map section (map 1 first), then one "+OPEN-STARS-SCORE"
//   entry per level in position order; OPEN 0 is locked, anything else open.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/map_data.h"

namespace shell {

// Map number (1 ...) to its levels in position order.
using ProgressTable = std::map<int, std::vector<game::MapDataRef>>;

// `maps` sections of `levelsPerMap` entries, only the very first level open.
std::string InitialProgressText(int maps, int levelsPerMap);

// The whole table, or false (and `table` empty, `error` saying why) when any
// part cannot be read or no map holds a level: a text without its map
// sections is no progress at all.
bool ReadProgressText(std::string_view text, ProgressTable& table, std::string& error);
inline bool ReadProgressText(std::string_view text, ProgressTable& table) {
  std::string error;
  return ReadProgressText(text, table, error);
}

std::string WriteProgressText(const ProgressTable& table);

}  // namespace shell
