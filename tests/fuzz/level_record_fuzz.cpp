// Puzzle level records: the game's lenient reader and the content checker's
// strict one. A record the strict reader accepts is written back as a
// record that reads as the same board.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/level_record.h"
#include "tools/content/level_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  game::ReadLevelRecord(text);
  const chess_content::RecordReading strict = chess_content::ReadLevelRecord(text);
  if (strict.problem.empty()) {
    const std::string written = chess_content::WriteLevelRecord(strict.board);
    const chess_content::RecordReading again = chess_content::ReadLevelRecord(written);
    if (!again.problem.empty() || chess_content::WriteLevelRecord(again.board) != written) std::abort();
    const game::ReadRecord lenient = game::ReadLevelRecord(written);
    if (!lenient.unreadable.empty() || !lenient.doubled.empty()) std::abort();
  }
  return 0;
}
