#pragma once
// The piece-square term of each piece kind: GetPositionValue<clsPawn>(pos,
// side) and so on. The piece classes belong to the rules, which know nothing
// of evaluation, so the lookups are keyed by the rules' class instead of
// being members of it.

#include <cstdint>

#include "engine/piece_square_tables.h"
#include "rules/pieces.h"
#include "rules/types.h"

namespace Chess_Usercontrol {

namespace detail {
// Black reads the table as it stands; any other side reads it with rank and
// file both mirrored, so row 8 is always the owner's back rank.
constexpr std::int32_t MirroredLookup(const SquareTable& table, BoardPoint pos, ChessSide eSide) {
  const int x = pos.X(), y = pos.Y();
  return eSide == Black ? table[y][x] : table[9 - y][9 - x];
}
}  // namespace detail

template <class Piece>
constexpr std::int32_t GetPositionValue(BoardPoint pos, ChessSide eSide);

template <class Piece>
constexpr std::int32_t GetPositionValue(BoardPoint pos, ChessSide eSide, bool IsEndGame);

// Pawns on the a- and h-file lose 15 for either side.
template <>
constexpr std::int32_t GetPositionValue<clsPawn>(BoardPoint pos, ChessSide eSide) {
  const int x = pos.X();
  return detail::MirroredLookup(PawnTable, pos, eSide) - ((x == 1 || x == 8) ? 15 : 0);
}

template <>
constexpr std::int32_t GetPositionValue<clsKnight>(BoardPoint pos, ChessSide eSide) {
  return detail::MirroredLookup(KnightTable, pos, eSide);
}

// The bishop's table is read file-first for White and mirrored for the
// other side, unlike every other table.
template <>
constexpr std::int32_t GetPositionValue<clsBishop>(BoardPoint pos, ChessSide eSide) {
  const int x = pos.X(), y = pos.Y();
  return eSide == White ? BishopTable[x][y] : BishopTable[9 - y][9 - x];
}

template <>
constexpr std::int32_t GetPositionValue<clsRook>(BoardPoint pos, ChessSide eSide) {
  return detail::MirroredLookup(RookTable, pos, eSide);
}

template <>
constexpr std::int32_t GetPositionValue<clsQueen>(BoardPoint pos, ChessSide eSide) {
  return detail::MirroredLookup(QueenTable, pos, eSide);
}

template <>
constexpr std::int32_t GetPositionValue<clsKing>(BoardPoint pos, ChessSide eSide, bool IsEndGame) {
  return detail::MirroredLookup(IsEndGame ? KingTableEndGame : KingTable, pos, eSide);
}

}  // namespace Chess_Usercontrol
