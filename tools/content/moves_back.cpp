/*
 * Generates the boards that could have stood one move earlier. Both public functions scan the
 * board for the mover's pieces and let SquaresBack walk each piece backwards, calling a lambda for
 * every possible origin; the lambda builds the earlier board on a copy. The quiet version leaves
 * the piece's present square empty, while the capture version fills it with a piece of the other
 * side. Neither tests whether the result is legal, for instance whether a king stands in check.
 */
#include "tools/content/moves_back.h"

namespace chess_content {

using namespace Chess_Usercontrol;

namespace {

bool OnBoard(int x, int y) { return x >= 1 && x <= 8 && y >= 1 && y <= 8; }

constexpr int Steps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr int Jumps[8][2] = {{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}};

// Calls `from(fx, fy)` for every empty square the piece on (x, y) may have
// come from, with or without a capture as `captured` says.
template <class From>
void SquaresBack(const BoardState& board, int x, int y, bool captured, From from) {
  // The square must hold a piece, which both callers ensure by testing for a code above 0.
  const std::int32_t code = board.at(x, y);
  const ChessSide mover = static_cast<ChessSide>(SideOf(code));
  // OnBoard is tested first, so squares outside the 8 by 8 area are never looked up and the frame
  // can't pass for an empty square.
  const auto empty = [&](int fx, int fy) { return OnBoard(fx, fy) && board.at(fx, fy) == 0; };
  const auto type = static_cast<ChessPieceType>(TypeOf(code));
  if (type == ChessPieceType::Pawn) {
    // Side 1's pawns move toward rank 1 from rank 7, side 2's the other way
    // from rank 2; none stands on its first rank.
    const int back = mover == Black ? 1 : -1, start = mover == Black ? 7 : 2, first = mover == Black ? 8 : 1;
    // A Black pawn on rank 5 gives y1 = 6, and since 6 + 1 is its starting rank 7, a double step
    // from there is tried too. On rank 7, y1 is 8 and the pawn can't have moved.
    const int y1 = y + back;
    if (y1 == first) return;
    if (captured) {
      for (int dx : {-1, 1})
        if (empty(x + dx, y1)) from(x + dx, y1);
    } else if (empty(x, y1)) {
      from(x, y1);
      // Inside the branch where y1 is empty, because a double step can't jump over a piece.
      if (y1 + back == start && empty(x, y1 + back)) from(x, y1 + back);
    }
    return;
  }
  if (type == ChessPieceType::Knight || type == ChessPieceType::King) {
    for (const auto& d : type == ChessPieceType::Knight ? Jumps : Steps)
      if (empty(x + d[0], y + d[1])) from(x + d[0], y + d[1]);
    return;
  }
  const bool straight = type == ChessPieceType::Rook || type == ChessPieceType::Queen;
  const bool diagonal = type == ChessPieceType::Bishop || type == ChessPieceType::Queen;
  for (const auto& d : Steps) {
    // Steps with a zero component are straight, the others diagonal; a queen passes both tests and
    // keeps all eight.
    if ((d[0] == 0 || d[1] == 0) ? !straight : !diagonal) continue;
    // Slides away until the edge or the first piece, since the mover can't have passed through
    // one.
    for (int fx = x + d[0], fy = y + d[1]; empty(fx, fy); fx += d[0], fy += d[1]) from(fx, fy);
  }
}

}  // namespace

std::vector<BoardState> BoardsOneMoveBack(const BoardState& board, ChessSide mover) {
  std::vector<BoardState> earlier;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y)
      if (const std::int32_t code = board.at(x, y); code > 0 && SideOf(code) == mover)
        SquaresBack(board, x, y, false, [&](int fx, int fy) {
          BoardState b = board;
          b.at(fx, fy) = code;
          b.at(x, y) = 0;
          earlier.push_back(b);
        });
  return earlier;
}

// Gives one board for each pair of origin square and entry of `taken`, so a type listed twice
// gives equal boards twice, and an empty list gives none.
std::vector<BoardState> BoardsOneCaptureBack(const BoardState& board, ChessSide mover,
                                             std::span<const ChessPieceType> taken) {
  std::vector<BoardState> earlier;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y)
      if (const std::int32_t code = board.at(x, y); code > 0 && SideOf(code) == mover)
        SquaresBack(board, x, y, true, [&](int fx, int fy) {
          for (ChessPieceType piece : taken) {
            // The captured piece stood on (x, y) itself, so the rank of that square decides
            // whether it can have been a pawn.
            if (piece == ChessPieceType::Pawn && (y == 1 || y == 8)) continue;
            BoardState b = board;
            b.at(fx, fy) = code;
            b.at(x, y) = PieceCode(piece, Opponent(mover));
            earlier.push_back(b);
          }
        });
  return earlier;
}

}  // namespace chess_content
