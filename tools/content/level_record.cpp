/*
 * Converts between the text record of a puzzle level and a framed board. Both directions use the
 * same mapping, so a change to the square or piece arithmetic in one must be mirrored in the
 * other. Reading stops at the first problem and leaves the pieces placed so far on the board.
 */
#include "tools/content/level_record.h"

#include <charconv>

#include "rules/types.h"
#include "base/split_text.h"

namespace chess_content {

using namespace Chess_Usercontrol;

namespace {

// The whole text must be one number without leading zeros: "0" and "7" pass, "07" and "7x" don't.
// The test of ec must stand before those of value, because from_chars leaves value unset on
// failure and the caller's variables start uninitialised.
bool ReadField(std::string_view text, int max, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() && value >= 0 && value <= max &&
         (text.size() == 1 || text[0] != '0');
}

}  // namespace

RecordReading ReadLevelRecord(std::string_view record) {
  RecordReading r;
  // Framed before any check, so even a failed reading returns a framed board.
  r.board.WriteFrame();
  if (record.empty()) {
    r.problem = "empty record";
    return r;
  }
  if (record.back() != ';') {
    r.problem = "the last entry does not end with ';'";
    return r;
  }
  // Without this the split would yield an empty entry after the final ';'.
  record.remove_suffix(1);
  for (std::string_view entry : SplitText(record, ';')) {
    const std::string quoted = "entry '" + std::string(entry) + "'";
    const std::vector<std::string_view> f = SplitText(entry, '-');
    if (f.size() != 4) {
      r.problem = quoted + " does not have four fields";
      return r;
    }
    int side, column, row, kind;
    if (!ReadField(f[0], 1, side) || !ReadField(f[1], 7, column) || !ReadField(f[2], 7, row) ||
        !ReadField(f[3], 5, kind)) {
      r.problem = quoted + " is not side 0-1, column 0-7, row 0-7, kind 0-5";
      return r;
    }
    std::int32_t& cell = r.board.at(8 - column, row + 1);
    if (cell != 0) {
      r.problem = quoted + " names a square already taken";
      return r;
    }
    // For example "1-3-0-5" puts a Black piece of type 6 on file 5, rank 1.
    cell = PieceCode(static_cast<ChessPieceType>(kind + 1), side == 0 ? White : Black);
  }
  return r;
}

std::string WriteLevelRecord(const BoardState& board) {
  std::string record;
  for (int y = 8; y >= 1; --y) {
    for (int x = 1; x <= 8; ++x) {
      const std::int32_t v = board.at(x, y);
      // Skips squares without a piece, so an empty board gives an empty record, which
      // ReadLevelRecord refuses.
      if (v <= 0) continue;
      record += SideOf(v) == White ? '0' : '1';
      record += '-';
      record += static_cast<char>('0' + 8 - x);
      record += '-';
      record += static_cast<char>('0' + y - 1);
      record += '-';
      record += static_cast<char>('0' + TypeOf(v) - 1);
      record += ';';
    }
  }
  return record;
}

}  // namespace chess_content
