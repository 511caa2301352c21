/*
 * Reads a level record into pieces and writes the standard set-up in the same text form. The
 * reader sorts each non-empty entry into one of three lists, so a bad entry never stops the ones
 * after it.
 */
#include "game/level_record.h"

#include <charconv>
#include <utility>

#include "base/split_text.h"

namespace game {

namespace {

using Chess_Usercontrol::BoardPoint;
using Chess_Usercontrol::ChessBase;
using Chess_Usercontrol::ChessPieceType;

// The whole text must be the number: "3x" fails, and so does one too large for an int. On false,
// out may still have changed: "9" against 0 to 7 leaves 9 there.
bool ReadNumber(std::string_view text, int low, int high, int& out) {
  if (text.empty()) return false;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), out);
  return failure == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

}  // namespace

ReadRecord ReadLevelRecord(std::string_view record) {
  ReadRecord result;
  bool held[8][8] = {};
  for (std::string_view entry : Chess_Usercontrol::SplitText(record, ';')) {
    if (entry.empty()) continue;
    const std::vector<std::string_view> fields = Chess_Usercontrol::SplitText(entry, '-');
    int column = 0, row = 0, kind = 0;
    if (fields.size() < 4 || !ReadNumber(fields[1], 0, 7, column) || !ReadNumber(fields[2], 0, 7, row) ||
        !ReadNumber(fields[3], 0, 5, kind)) {
      result.unreadable.emplace_back(entry);
      continue;
    }
    // Tests and claims the square in one step. The range checks above keep the indexes inside the
    // array, and an unreadable entry claims nothing.
    if (std::exchange(held[column][row], true)) {
      result.doubled.emplace_back(entry);
      continue;
    }
    ChessBase piece;
    piece.IsWhite = fields[0] == "0" ? Chess_Usercontrol::White : Chess_Usercontrol::Black;
    piece.Position = BoardPoint(column, row);
    piece.Type = static_cast<ChessPieceType>(kind + 1);
    result.pieces.push_back(piece);
  }
  return result;
}

std::string StandardSetupRecord(bool mirrored) {
  // Files a ... h of the back rank, as kinds of the record (type - 1).
  static constexpr int kBackRank[8] = {3, 2, 1, 4, 5, 1, 2, 3};
  std::string record;
  auto add = [&](char side, int file, int row, int kind) {
    // File 4 goes to column 4, or to 3 when mirrored, so side 2's queen is "0-4-0-4;" or
    // "0-3-0-4;".
    const int column = mirrored ? file - 1 : 8 - file;
    record += side;
    record += '-' + std::to_string(column) + '-' + std::to_string(row) + '-' + std::to_string(kind) + ';';
  };
  for (int file = 1; file <= 8; ++file) add('0', file, 0, kBackRank[file - 1]);
  for (int file = 1; file <= 8; ++file) add('0', file, 1, 0);
  for (int file = 1; file <= 8; ++file) add('1', file, 6, 0);
  for (int file = 1; file <= 8; ++file) add('1', file, 7, kBackRank[file - 1]);
  return record;
}

}  // namespace game
