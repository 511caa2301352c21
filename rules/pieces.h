#pragma once
// The six piece generators: for a piece on a square, the squares its kind of
// movement reaches (pseudo-legal targets, the own king's safety not tested),
// in a fixed order that the computer's search starts from.

#include <cstdint>
#include <vector>

#include "rules/board_state.h"
#include "rules/chess_base.h"
#include "rules/targets.h"
#include "rules/types.h"

namespace Chess_Usercontrol {

using PointList = std::vector<BoardPoint>;

class clsPawn {
 public:
  // `enPassant` is the match's en-passant target, (0, 0) for none.
  static PointList FindAllPossibleMove(const BoardState& board, BoardPoint pos, BoardPoint enPassant = {});
  // The square a pawn that has just double-stepped to `pos` passed over.
  static BoardPoint GetEnPassantVector2(const BoardState& board, BoardPoint pos);
  static bool Promotion(const ChessBase& piece, ChessPieceType type);
};

class clsKnight {
 public:
  static PointList FindAllPossibleMove(const BoardState& board, BoardPoint pos);
};

// The sliding pieces fill a class-wide list ray by ray: each class has its
// own `Side` and `arrMove`. Each thread has its own too, so a search on a
// worker never shares them with the board screen.
template <class Piece>
class SlidingPiece {
 public:
  static inline thread_local std::int32_t Side = 0;
  static inline thread_local PointList arrMove;
  // Appends one ray from `pos` to `arrMove`, for the side in `Side`.
  static void chessloop(const BoardState& board, BoardPoint pos, int stepX, int stepY);

 protected:
  template <std::size_t N>
  static PointList Slide(const BoardState& board, BoardPoint pos, const targets::Step (&rays)[N]);
};

class clsBishop : public SlidingPiece<clsBishop> {
 public:
  static PointList FindAllPossibleMove(const BoardState& board, BoardPoint pos);
};

class clsRook : public SlidingPiece<clsRook> {
 public:
  static PointList FindAllPossibleMove(const BoardState& board, BoardPoint pos);
};

class clsQueen : public SlidingPiece<clsQueen> {
 public:
  static PointList FindAllPossibleMove(const BoardState& board, BoardPoint pos);
};

class clsKing {
 public:
  static PointList FindAllPossibleMove(const BoardState& board, BoardPoint pos);
  // The first square holding `side`'s king, rank by rank from a1; (0, 0) when
  // that king is not on the board.
  static BoardPoint FindKingPosition(const BoardState& board, std::int32_t side);
  // True when a piece of another side lists `side`'s king among its targets.
  static bool IsChecked(const BoardState& board, std::int32_t side);
  // True when a piece of another side lists `square` among its targets,
  // `enPassant` the match's en-passant target.
  static bool IsChecked(const BoardState& board, std::int32_t side, BoardPoint square, BoardPoint enPassant = {});
};

}  // namespace Chess_Usercontrol
