// Position texts from outside: chess-cli's FEN reader and the rules' own
// placement reader. A text the FEN reader accepts must come back unchanged
// through the writer and the reader again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "rules/fen.h"
#include "tools/chess-cli/cli.h"
#include "tools/chess-cli/fen_input.h"

using namespace Chess_Usercontrol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const ControllerFields game = chess_cli::ParseFen(text);
    const std::string written = clsFEN::GetFEN(game);
    if (clsFEN::GetFEN(chess_cli::ParseFen(written)) != written) std::abort();
  } catch (const chess_cli::UsageError&) {
  }
  try {
    BoardState board;
    clsFEN::SetPiecePlacement(board, text);
    clsFEN::GetPiecePlacementString(board);
  } catch (const std::out_of_range&) {  // documented for a short or overlong placement
  }
  return 0;
}
