/*
 * Converts moves to and from coordinate text. Letters give files and digits ranks in both
 * directions, so a move between board squares survives the round trip, its knight, bishop, rook or
 * queen promotion included.
 */
#include "rules/cls_move.h"

#include <stdexcept>

namespace Chess_Usercontrol {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

BoardPoint ReadSquare(char file, char rank) {
  // 'A' is 65 and '1' is 49, so "e2" gives (5, 2).
  return {static_cast<unsigned char>(Upper(file)) - 64, static_cast<unsigned char>(Upper(rank)) - 48};
}

void WriteSquare(std::string& out, BoardPoint p) {
  out += static_cast<char>(64 + p.X());
  out += std::to_string(p.Y());
}

}  // namespace

clsMove::clsMove(std::string_view text) {
  if (text.size() < 4) throw std::out_of_range("move text shorter than four characters");
  CurPos = ReadSquare(text[0], text[1]);
  NewPos = ReadSquare(text[2], text[3]);
  // Only a text of exactly six characters can name a promotion; the fifth, '=' in ToString's
  // output, is not examined.
  if (text.size() != 6) return;
  switch (Upper(text[5])) {
    case 'Q': PromoteTo = ChessPieceType::Queen; break;
    case 'B': PromoteTo = ChessPieceType::Bishop; break;
    case 'N': PromoteTo = ChessPieceType::Knight; break;
    case 'R': PromoteTo = ChessPieceType::Rook; break;
    default: PromoteTo = static_cast<ChessPieceType>(0); break;  // names no piece
  }
}

std::string clsMove::ToString() const {
  std::string out;
  WriteSquare(out, CurPos);
  WriteSquare(out, NewPos);
  switch (PromoteTo) {
    case ChessPieceType::Knight: out += "=N"; break;
    case ChessPieceType::Rook: out += "=R"; break;
    case ChessPieceType::Queen: out += "=Q"; break;
    case ChessPieceType::Bishop: out += "=B"; break;
    default: break;
  }
  return out;
}

}  // namespace Chess_Usercontrol
