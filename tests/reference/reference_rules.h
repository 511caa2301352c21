#pragma once
// The check test and the legal-move filter exactly as the rules state them:
// every enemy piece's targets listed, a board copy per trial. Slow on
// purpose; the fast versions are checked against these.

#include <cstdint>

#include "rules/board_state.h"
#include "rules/pieces.h"
#include "rules/types.h"

namespace reference {

bool IsChecked(const Chess_Usercontrol::BoardState& board, std::int32_t side);

Chess_Usercontrol::PointList FindAllLegalMove(const Chess_Usercontrol::BoardState& board,
                                              Chess_Usercontrol::BoardPoint square,
                                              Chess_Usercontrol::ChessPieceType type);

}  // namespace reference
