#include "tools/content/moves_back.h"

namespace chess_content {

using namespace Chess_Usercontrol;

namespace {

bool OnBoard(int x, int y) { return x >= 1 && x <= 8 && y >= 1 && y <= 8; }

constexpr int Steps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr int Jumps[8][2] = {{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}};

}  // namespace

std::vector<BoardState> BoardsOneMoveBack(const BoardState& board, ChessSide mover) {
  std::vector<BoardState> earlier;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y) {
      const std::int32_t code = board.at(x, y);
      if (code <= 0 || SideOf(code) != mover) continue;
      const auto from = [&](int fx, int fy) {
        BoardState b = board;
        b.at(fx, fy) = code;
        b.at(x, y) = 0;
        earlier.push_back(b);
      };
      const auto type = static_cast<ChessPieceType>(TypeOf(code));
      if (type == ChessPieceType::Pawn) {
        // Side 1's pawns move toward rank 1 from rank 7, side 2's the other way from rank 2.
        const int back = mover == Black ? 1 : -1, start = mover == Black ? 7 : 2;
        const int y1 = y + back, y2 = y + 2 * back;
        if (!OnBoard(x, y1) || board.at(x, y1) != 0 || y1 == (mover == Black ? 8 : 1)) continue;
        from(x, y1);
        if (y2 == start && board.at(x, y2) == 0) from(x, y2);
        continue;
      }
      if (type == ChessPieceType::Knight || type == ChessPieceType::King) {
        for (const auto& d : type == ChessPieceType::Knight ? Jumps : Steps)
          if (OnBoard(x + d[0], y + d[1]) && board.at(x + d[0], y + d[1]) == 0) from(x + d[0], y + d[1]);
        continue;
      }
      const bool straight = type == ChessPieceType::Rook || type == ChessPieceType::Queen;
      const bool diagonal = type == ChessPieceType::Bishop || type == ChessPieceType::Queen;
      for (const auto& d : Steps) {
        if ((d[0] == 0 || d[1] == 0) ? !straight : !diagonal) continue;
        for (int fx = x + d[0], fy = y + d[1]; OnBoard(fx, fy) && board.at(fx, fy) == 0; fx += d[0], fy += d[1])
          from(fx, fy);
      }
    }
  return earlier;
}

}  // namespace chess_content
