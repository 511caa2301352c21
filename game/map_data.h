#pragma once
// The two small records the game screen shares with the application state:
// the progress of one puzzle level and the set-up of the match in play.

#include <cstdint>
#include <memory>
#include <vector>

#include "rules/chess_base.h"

namespace game {

// One puzzle level's progress. `_isLock` carries the open digit of the
// progress text: 1 = open, so a level is locked exactly when it is 0.
struct MapData {
  std::int32_t Level = 0;  // position in its map, 1 ... LevelPerMap
  std::int32_t Star = 0;   // 0 ... 3
  std::int32_t Score = 0;  // 0 = not yet solved, 1 = solved
  bool IsLock = true;

  MapData() = default;
  MapData(std::int32_t _level, std::int32_t _isLock, std::int32_t _star, std::int32_t _score)
      : Level(_level), Star(_star), Score(_score), IsLock(_isLock == 0) {}
};

// Progress records are shared: the level in play holds the very record of
// the progress table, so a grade given to one is the table's grade.
using MapDataRef = std::shared_ptr<MapData>;

struct MapDataGame {
  bool IsWhiteFirst = false;
  std::vector<Chess_Usercontrol::ChessBase*> ListAllChess;  // the match's own records, not copies
  std::int64_t CurrentTime = 0;
};

}  // namespace game
