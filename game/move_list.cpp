#include "game/move_list.h"

#include "rules/move_notation.h"

namespace game {

using namespace Chess_Usercontrol;

namespace {

constexpr const char* kEllipsis = "\u2026 ";
constexpr std::size_t kEllipsisLength = 2;  // characters, not bytes

// The same piece of the other side; an empty square stays empty.
std::int32_t OtherSide(std::int32_t code) {
  return code > 0 ? PieceCode(static_cast<ChessPieceType>(TypeOf(code)), Opponent(static_cast<ChessSide>(SideOf(code))))
                  : code;
}

}  // namespace

BoardPoint NamedSquare(BoardPoint square, bool sideOneDrawnWhite) {
  return sideOneDrawnWhite ? BoardPoint(9 - square.X(), 9 - square.Y()) : square;
}

BoardState NamedBoard(const BoardState& board, bool sideOneDrawnWhite) {
  if (!sideOneDrawnWhite) return board;
  BoardState named = board;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y) named.at(x, y) = OtherSide(board.at(9 - x, 9 - y));
  return named;
}

std::vector<ListedMove> ListedMoves(const std::vector<Ply>& plies, bool sideOneDrawnWhite) {
  // Sides take turns; the first is the mover's, or the computer's (side 2)
  // when it could not move. A list that black opens numbers its first
  // white move 2.
  ChessSide side = White;
  if (!plies.empty() && plies[0].moved)
    side = static_cast<ChessSide>(SideOf(plies[0].before.at(plies[0].move.CurPos)));
  const std::size_t blackFirst = (sideOneDrawnWhite ? Opponent(side) : side) == White ? 0 : 1;
  std::vector<ListedMove> listed;
  listed.reserve(plies.size());
  for (std::size_t i = 0; i < plies.size(); ++i) {
    const Ply& ply = plies[i];
    ListedMove& m = listed.emplace_back();
    m.number = static_cast<int>((i + blackFirst) / 2 + 1);
    m.white = (sideOneDrawnWhite ? Opponent(side) : side) == White;
    if (!ply.moved) {
      m.notation = "--";
    } else {
      clsMove move = ply.move;
      move.CurPos = NamedSquare(move.CurPos, sideOneDrawnWhite);
      move.NewPos = NamedSquare(move.NewPos, sideOneDrawnWhite);
      m.notation = ShortAlgebraic(NamedBoard(ply.before, sideOneDrawnWhite), move);
    }
    side = Opponent(side);
  }
  return listed;
}

std::string Numbered(const ListedMove& move) {
  return std::to_string(move.number) + (move.white ? ". " : "... ") + move.notation;
}

std::string MoveListText(const std::vector<Ply>& plies, bool sideOneDrawnWhite) {
  std::string text;
  const std::vector<ListedMove> listed = ListedMoves(plies, sideOneDrawnWhite);
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (i > 0) text += ' ';
    // A move number before each of white's moves, and before the first.
    text += listed[i].white || i == 0 ? Numbered(listed[i]) : listed[i].notation;
  }
  return text;
}

std::string LatestMoves(const std::string& list, std::size_t length) {
  if (list.size() <= length) return list;
  std::size_t last = std::string::npos;
  for (std::size_t start = 0;;) {
    // A move number starts the list or follows a space: digits, then '.'.
    std::size_t end = start;
    while (end < list.size() && list[end] >= '0' && list[end] <= '9') ++end;
    if (end > start && end < list.size() && list[end] == '.') {
      if (start > 0 && list.size() - start + kEllipsisLength <= length) return kEllipsis + list.substr(start);
      last = start;
    }
    const std::size_t space = list.find(' ', start);
    if (space == std::string::npos) break;
    start = space + 1;
  }
  return last == std::string::npos || last == 0 ? list : kEllipsis + list.substr(last);
}

}  // namespace game
