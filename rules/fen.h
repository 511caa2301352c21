#pragma once
// Position texts in the manner of FEN: the placement alone (the match's
// position history), the book key (no move numbers) and the full text.
// Placements are written with a "/" after the last rank.

#include <string>
#include <string_view>

#include "rules/board_state.h"
#include "rules/controller_fields.h"

namespace Chess_Usercontrol {

class clsFEN {
 public:
  static constexpr std::string_view DefaultFENstring = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

  static std::string GetPiecePlacementString(const BoardState& board);
  static std::string GetFEN(const ControllerFields& game);
  static std::string GetFENWithoutMoveNumber(const ControllerFields& game);
  // Throws std::out_of_range for fewer than eight ranks or a rank running
  // past the frame; what was written before that stays written.
  static void SetPiecePlacement(BoardState& board, std::string_view placement);
  // Rewrites the match from its own full FEN; `text` is not read.
  static void SetFEN(ControllerFields& game, std::string_view text);
};

}  // namespace Chess_Usercontrol
