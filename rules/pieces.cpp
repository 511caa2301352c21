/*
 * Turns the movement rules in targets into lists of squares and answers check questions. Pawn,
 * knight and king fill a local list through a small sink, while the three sliders share Slide,
 * which resets per-class, per-thread state before walking its rays. The check test for a king
 * finds its square and hands it to attacks; the one for a given square runs the enemy generators
 * instead.
 */
#include "rules/pieces.h"

#include "rules/attacks.h"
#include "rules/targets.h"

namespace Chess_Usercontrol {

namespace {

struct AppendTo {
  PointList& list;
  void operator()(int x, int y) const { list.emplace_back(x, y); }
};

}  // namespace

PointList clsPawn::FindAllPossibleMove(const BoardState& board, BoardPoint pos, BoardPoint enPassant) {
  PointList out;
  // A promoting move is added four times, so entries count moves, not squares: a White pawn on (5,
  // 7) with only (5, 8) open yields four.
  targets::Pawn(board, pos.X(), pos.Y(), enPassant, AppendTo{out});
  return out;
}

BoardPoint clsPawn::GetEnPassantVector2(const BoardState&, BoardPoint pos) {
  switch (pos.Y()) {
    case 5: return {pos.X(), 6};
    case 4: return {pos.X(), 3};
    default: return {};
  }
}

// Rows count from 0 here, unlike the generators' ranks 1 to 8; neither side nor type matters.
bool clsPawn::Promotion(const ChessBase& piece, ChessPieceType) {
  const int row = piece.Position.Y();
  return row == 7 || row == 0;
}

PointList clsKnight::FindAllPossibleMove(const BoardState& board, BoardPoint pos) {
  PointList out;
  targets::Knight(board, pos.X(), pos.Y(), AppendTo{out});
  return out;
}

template <class Piece>
void SlidingPiece<Piece>::chessloop(const BoardState& board, BoardPoint pos, int stepX, int stepY) {
  targets::Ray(board, pos.X(), pos.Y(), stepX, stepY, Side, AppendTo{arrMove});
}

template <class Piece>
template <std::size_t N>
PointList SlidingPiece<Piece>::Slide(const BoardState& board, BoardPoint pos, const targets::Step (&rays)[N]) {
  // Both must be set before the first ray: chessloop only appends, and it reads Side to tell
  // captures from blockers.
  arrMove = PointList();
  Side = SideOf(board.at(pos));
  for (const targets::Step& r : rays) chessloop(board, pos, r.dx, r.dy);
  // Returns a copy, so the next call's reset leaves the caller's list intact.
  return arrMove;
}

// The member bodies live in this file, so chessloop is instantiated here for callers elsewhere.
template class SlidingPiece<clsBishop>;
template class SlidingPiece<clsRook>;
template class SlidingPiece<clsQueen>;

PointList clsBishop::FindAllPossibleMove(const BoardState& board, BoardPoint pos) {
  return Slide(board, pos, targets::BishopRays);
}

PointList clsRook::FindAllPossibleMove(const BoardState& board, BoardPoint pos) {
  return Slide(board, pos, targets::RookRays);
}

PointList clsQueen::FindAllPossibleMove(const BoardState& board, BoardPoint pos) {
  return Slide(board, pos, targets::QueenRays);
}

PointList clsKing::FindAllPossibleMove(const BoardState& board, BoardPoint pos) {
  PointList out;
  targets::King(board, pos.X(), pos.Y(), AppendTo{out});
  return out;
}

BoardPoint clsKing::FindKingPosition(const BoardState& board, std::int32_t side) {
  const std::int32_t king = KingCode(side);
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 8; ++x)
      if (board.at(x, y) == king) return {x, y};
  return {};
}

bool clsKing::IsChecked(const BoardState& board, std::int32_t side) {
  const BoardPoint k = FindKingPosition(board, side);
  // With no king on the board the answer is false, and (0, 0) is never probed.
  return !k.IsNone() && attacks::KingAttacked(board, k.X(), k.Y(), side);
}

bool clsKing::IsChecked(const BoardState& board, std::int32_t side, BoardPoint square, BoardPoint enPassant) {
  // Any square may be asked about, empty ones included, which pawn pushes
  // and en-passant targets can reach: list every enemy piece's targets.
  const BoardState copy = board;
  for (int y = 1; y <= 8; ++y) {
    for (int x = 1; x <= 8; ++x) {
      const std::int32_t v = copy.at(x, y);
      if (v <= 0 || SideOf(v) == side) continue;
      bool found = false;
      // The generator cannot be stopped early, so found keeps a hit through later targets.
      targets::ForType(copy, x, y, targets::TypeByRange(v), enPassant,
                       [&](int tx, int ty) { found = found || BoardPoint(tx, ty) == square; });
      if (found) return true;
    }
  }
  return false;
}

}  // namespace Chess_Usercontrol
