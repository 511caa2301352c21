#pragma once
// Puzzle level records: one line of piece entries "side-column-row-kind;".
// Side "0" is side 2 (White, the computer's), anything else side 1; the
// column and row are those of the screen square and the kind is the piece
// type - 1. Empty entries are skipped and fields after the fourth ignored.
// A square holds one piece: an entry naming a square an earlier entry holds
// is refused.

#include <string>
#include <string_view>
#include <vector>

#include "rules/chess_base.h"

namespace game {

struct ReadRecord {
  std::vector<Chess_Usercontrol::ChessBase> pieces;  // in record order
  std::vector<std::string> unreadable;               // entries that could not be read, as written
  std::vector<std::string> doubled;                  // entries on a square already held, as written
};

// Reads every entry that can be read; an entry with fewer than four fields,
// a field that is not a decimal number, a column or row outside 0 ... 7 or a
// kind outside 0 ... 5 is listed in `unreadable` and left out; one on a
// square an earlier entry holds is listed in `doubled` and left out.
ReadRecord ReadLevelRecord(std::string_view record);

// The standard set-up as a level record, side 2 on rows 0 and 1. Mirrored
// across the files, each side's queen stands on her own colour when side 1
// is drawn with the white pieces (the board shows file h on the left).
std::string StandardSetupRecord(bool mirrored);

}  // namespace game
