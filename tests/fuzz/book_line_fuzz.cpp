// The opening book: the engine's lookup over a whole book text, and the
// content checker's line reader. A sound line is written back as a line
// that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/chess_engine.h"
#include "rules/fen.h"
#include "tools/content/book_line.h"

using namespace Chess_Usercontrol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  clsChessEngine::lineText = SplitLines(text);
  // The start position's key, and the first line's first field as a key.
  clsChessEngine::ReadFromBook("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/ w KQkq -");
  if (!clsChessEngine::lineText->empty()) {
    const std::string& first = clsChessEngine::lineText->front();
    clsChessEngine::ReadFromBook(std::string_view(first).substr(0, first.find(' ')));
  }
  clsChessEngine::lineText.reset();

  for (const std::string& line : SplitLines(text)) {
    const chess_content::BookLineReading reading = chess_content::ReadBookLine(line);
    if (!reading.problem.empty()) continue;
    const chess_content::BookLineReading again = chess_content::ReadBookLine(chess_content::WriteBookLine(reading.line));
    if (!again.problem.empty() || again.line.key != reading.line.key || again.line.replies != reading.line.replies)
      std::abort();
  }
  return 0;
}
