/*
 * Lists piece targets by walking the framed 10 by 10 board array, then builds the check test and
 * the legal-move filter on those lists. FindAllPossibleMove picks the walk for a kind, IsChecked
 * runs it for every enemy piece and looks for the king's square, and FindAllLegalMove tries each
 * target and keeps those that leave the mover's king unattacked. Cells hold kind * 10 + side, 0
 * for empty and -1 for the frame, which must be written beforehand because the walks stop on it.
 * Castling is not listed.
 */
#include "tests/reference/reference_rules.h"

namespace reference {

using namespace Chess_Usercontrol;

namespace {

// The side of a cell: its code mod 10 with the sign kept, so a frame cell
// gives -1 and an empty square 0.
std::int32_t SideAt(const BoardState& b, int x, int y) { return b.at(x, y) % 10; }

void Add(Points& out, int x, int y, int times = 1) {
  for (int i = 0; i < times; ++i) out.emplace_back(x, y);
}

// The side digit sets the direction: 2 moves up the ranks, 1 down. The double step is tested
// inside the single step's branch, so both squares must be empty. Frame cells give side -1 and so
// never pass as a capture, which lets the a and h files go without a range check.
Points Pawn(const BoardState& b, int x, int y, BoardPoint enPassant) {
  Points out;
  const std::int32_t s = SideAt(b, x, y);
  if (s == 2) {
    const int copies = y == 7 ? 4 : 1;  // a promotion square is listed four times
    if (b.at(x, y + 1) == 0) {
      Add(out, x, y + 1, copies);
      if (y == 2 && b.at(x, 4) == 0) Add(out, x, 4);
    }
    if (SideAt(b, x - 1, y + 1) == 1) Add(out, x - 1, y + 1, copies);
    if (SideAt(b, x + 1, y + 1) == 1) Add(out, x + 1, y + 1, copies);
  } else if (s == 1) {
    const int copies = y == 2 ? 4 : 1;
    if (b.at(x, y - 1) == 0) {
      Add(out, x, y - 1, copies);
      if (y == 7 && b.at(x, 5) == 0) Add(out, x, 5);
    }
    if (SideAt(b, x - 1, y - 1) == 2) Add(out, x - 1, y - 1, copies);
    if (SideAt(b, x + 1, y - 1) == 2) Add(out, x + 1, y - 1, copies);
  }
  if (enPassant.IsNone()) return out;
  // The rank a capturing pawn would land on, or 0 when it stands on the wrong rank. A black pawn
  // on d4 (4, 4) gets 3, so a target of e3 (5, 3) matches x + 1 and is listed.
  const int passed = y == 4 && s == 1 ? 3 : y == 5 && s == 2 ? 6 : 0;
  if (passed == 0) return out;
  if (BoardPoint(x - 1, passed) == enPassant) out.push_back(enPassant);
  if (BoardPoint(x + 1, passed) == enPassant) out.push_back(enPassant);
  return out;
}

Points Knight(const BoardState& b, int x, int y) {
  Points out;
  const std::int32_t s = SideAt(b, x, y);
  auto jump = [&](bool fits, int tx, int ty) {
    // The range test must come first. From x = 1 a jump of two files would read x = -1, outside
    // the array, and a frame cell's side of -1 would pass as an enemy.
    if (fits && (b.at(tx, ty) == 0 || SideAt(b, tx, ty) != s)) Add(out, tx, ty);
  };
  jump(x >= 2 && y <= 6, x - 1, y + 2);
  jump(x <= 7 && y <= 6, x + 1, y + 2);
  jump(x >= 3 && y <= 7, x - 2, y + 1);
  jump(x <= 6 && y <= 7, x + 2, y + 1);
  jump(x >= 3 && y >= 2, x - 2, y - 1);
  jump(x <= 6 && y >= 2, x + 2, y - 1);
  jump(x >= 2 && y >= 3, x - 1, y - 2);
  jump(x <= 7 && y >= 3, x + 1, y - 2);
  return out;
}

// One ray: the empty squares, then the first occupied cell when it is
// neither the frame nor a piece of the mover's side.
void Ray(const BoardState& b, int x, int y, int dx, int dy, Points& out) {
  const std::int32_t s = SideAt(b, x, y);
  int a = x + dx, c = y + dy;
  // Only a nonzero cell ends the walk, so at the board's edge it relies on the frame's -1.
  while (b.at(a, c) == 0) {
    Add(out, a, c);
    a += dx;
    c += dy;
  }
  if (b.at(a, c) != -1 && SideAt(b, a, c) != s) Add(out, a, c);
}

Points Bishop(const BoardState& b, int x, int y) {
  Points out;
  Ray(b, x, y, 1, 1, out);
  Ray(b, x, y, 1, -1, out);
  Ray(b, x, y, -1, -1, out);
  Ray(b, x, y, -1, 1, out);
  return out;
}

Points Rook(const BoardState& b, int x, int y) {
  Points out;
  Ray(b, x, y, 0, 1, out);
  Ray(b, x, y, 1, 0, out);
  Ray(b, x, y, 0, -1, out);
  Ray(b, x, y, -1, 0, out);
  return out;
}

Points Queen(const BoardState& b, int x, int y) {
  Points out = Rook(b, x, y);
  for (const BoardPoint& p : Bishop(b, x, y)) out.push_back(p);
  return out;
}

Points King(const BoardState& b, int x, int y) {
  Points out;
  const std::int32_t s = SideAt(b, x, y);
  const int steps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  for (const auto& step : steps) {
    const int tx = x + step[0], ty = y + step[1];
    const std::int32_t v = b.at(tx, ty);
    // The frame is ruled out by v >= 0. Squares the enemy attacks are still listed here;
    // FindAllLegalMove drops them.
    if (v >= 0 && (v == 0 || SideAt(b, tx, ty) != s)) Add(out, tx, ty);
  }
  return out;
}

// The generator the check test uses for a code: by its range, 10-19 a
// pawn ... 60-69 a king; any other code lists nothing.
ChessPieceType KindByRange(std::int32_t code) {
  return code >= 10 && code <= 69 ? static_cast<ChessPieceType>(code / 10) : ChessPieceType::Null;
}

}  // namespace

// The kind comes from `type`, but the walks read the side from the cell itself.
Points FindAllPossibleMove(const BoardState& board, BoardPoint pos, ChessPieceType type, BoardPoint enPassant) {
  const int x = pos.X(), y = pos.Y();
  switch (type) {
    case ChessPieceType::Pawn: return Pawn(board, x, y, enPassant);
    case ChessPieceType::Bishop: return Bishop(board, x, y);
    case ChessPieceType::Knight: return Knight(board, x, y);
    case ChessPieceType::Rook: return Rook(board, x, y);
    case ChessPieceType::Queen: return Queen(board, x, y);
    case ChessPieceType::King: return King(board, x, y);
    default: return {};
  }
}

BoardPoint FindKingPosition(const BoardState& board, std::int32_t side) {
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 8; ++x)
      if (board.at(x, y) == 60 + side) return BoardPoint(x, y);
  return BoardPoint();
}

// With no king on the board the position is (0, 0), which no walk lists, so the answer is false.
// Pawn pushes are in the lists too, but they need an empty square and so cannot land on the king.
bool IsChecked(const BoardState& board, std::int32_t side, BoardPoint enPassant) {
  const BoardState copy = board;
  const BoardPoint king = FindKingPosition(copy, side);
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 8; ++x) {
      const std::int32_t v = copy.at(x, y);
      if (v <= 0 || v % 10 == side) continue;
      for (const BoardPoint& t : FindAllPossibleMove(copy, BoardPoint(x, y), KindByRange(v), enPassant))
        if (t == king) return true;
    }
  return false;
}

Points FindAllLegalMove(const BoardState& board, BoardPoint square, ChessPieceType type, BoardPoint enPassant) {
  Points possible = FindAllPossibleMove(board, square, type, enPassant);
  if (possible.empty()) return possible;
  BoardState d = board;
  const std::int32_t side = board.at(square) % 10;
  // Built from `type`, not from the code on the square, so the trial shows the kind the caller
  // asked about.
  const std::int32_t mover = static_cast<std::int32_t>(type) * 10 + side;
  Points legal;
  for (const BoardPoint& t : possible) {
    const std::int32_t r = d.at(t);
    d.at(t) = mover;
    d.at(square) = 0;
    if (!IsChecked(d, side, enPassant)) legal.push_back(t);
    // The mover is copied back from the target before the target gets its old content again; the
    // other way round it would be lost. The next target then starts from the same position.
    d.at(square) = d.at(t);
    d.at(t) = r;
  }
  return legal;
}

// Moves one cell's code and nothing else. PromoteTo is not read, so a caller that wants a
// promotion puts the new piece on CurPos first.
void TryMove(BoardState& board, const clsMove& move) {
  const std::int32_t v = board.at(move.CurPos);
  board.at(move.NewPos) = v;
  board.at(move.CurPos) = 0;
}

// Three equal texts anywhere are enough, whether or not the latest is among them: A, B, A, B, A
// gives A a count of 3. Writing the bound as i + 1 keeps an empty history from wrapping below
// zero.
bool CheckThreefoldRepetition(const std::vector<std::string>& history) {
  for (std::size_t i = 0; i + 1 < history.size(); ++i) {
    int count = 1;
    for (std::size_t j = i + 1; j < history.size(); ++j) count += history[j] == history[i];
    if (count > 2) return true;
  }
  return false;
}

}  // namespace reference
