#pragma once
// The puzzle level record: one line of the "level" resource, a list of
// "side-column-row-kind;" entries (side "0" is side 2, the computer; "1" is
// side 1, the player; board file = 8 - column, rank = row + 1; kind =
// piece type - 1).

#include <string>
#include <string_view>

#include "rules/board_state.h"

namespace chess_content {

struct RecordReading {
  Chess_Usercontrol::BoardState board;  // framed
  std::string problem;                  // empty when the record reads cleanly
};

// Strict: every entry has exactly four decimal fields in range, no square
// is named twice and the last entry ends with ";".
RecordReading ReadLevelRecord(std::string_view record);

// The record of a framed board, pieces in reading order (rank 8 first).
std::string WriteLevelRecord(const Chess_Usercontrol::BoardState& board);

}  // namespace chess_content
