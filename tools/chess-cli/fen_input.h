#pragma once
// Standard FEN text from outside, checked before it reaches the rules.

#include <string_view>

#include "rules/controller_fields.h"

namespace chess_cli {

// Placement (a final "/" allowed) and side to move are required; castling,
// en-passant and the two move numbers are optional. The castling field sets
// the four castling flags; en passant and the move numbers are checked and
// otherwise ignored. Throws UsageError naming the problem.
Chess_Usercontrol::ControllerFields ParseFen(std::string_view fen);

}  // namespace chess_cli
