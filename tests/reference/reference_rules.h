#pragma once
// The rules written again the plain way, from their own words and nothing
// of rules/ but the board's types: each piece's targets by a walk over the
// board array, the check test by listing every enemy piece's targets, the
// legal-move filter by a trial on a board copy per target. Slow on purpose;
// the fast versions are checked against these, so a fault in either shows.

#include <cstdint>
#include <string>
#include <vector>

#include "rules/board_state.h"
#include "rules/cls_move.h"
#include "rules/types.h"

namespace reference {

using Chess_Usercontrol::BoardPoint;
using Chess_Usercontrol::BoardState;
using Chess_Usercontrol::ChessPieceType;
using Chess_Usercontrol::clsMove;
using Points = std::vector<BoardPoint>;

// The targets of the piece kind `type` standing on `pos` (whatever the
// square holds), in the order the movement rules list them, repeats kept.
// `enPassant` is the match's en-passant target, (0, 0) for none.
Points FindAllPossibleMove(const BoardState& board, BoardPoint pos, ChessPieceType type,
                           BoardPoint enPassant = {});

// The first square holding `side`'s king, rank by rank from a1; (0, 0) when
// there is none.
BoardPoint FindKingPosition(const BoardState& board, std::int32_t side);

bool IsChecked(const BoardState& board, std::int32_t side, BoardPoint enPassant = {});

Points FindAllLegalMove(const BoardState& board, BoardPoint square, ChessPieceType type, BoardPoint enPassant = {});

void TryMove(BoardState& board, const clsMove& move);

bool CheckThreefoldRepetition(const std::vector<std::string>& history);

}  // namespace reference
