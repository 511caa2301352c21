#include "rules/perft.h"

#include <array>
#include <bit>

#include "rules/chess_rules.h"
#include "rules/cls_move.h"
#include "rules/controller_fields.h"
#include "rules/move_generation.h"
#include "rules/search_board.h"

namespace Chess_Usercontrol {

namespace {

constexpr ChessPieceType PromotionOrder[4] = {ChessPieceType::Queen, ChessPieceType::Rook, ChessPieceType::Bishop,
                                              ChessPieceType::Knight};

// Calls `visit(move, child)` for every legal move of `side`, squares rank by
// rank from a1, each with the position it leads to.
template <class Visit>
void ForEachMove(const BoardState& board, ChessSide side, Visit&& visit) {
  for (int y = 1; y <= 8; ++y) {
    for (int x = 1; x <= 8; ++x) {
      const std::int32_t v = board.at(x, y);
      if (v <= 0 || SideOf(v) != side) continue;
      const auto type = static_cast<ChessPieceType>(TypeOf(v));
      const PointList targets = clsChessRules::FindAllLegalMove(board, {x, y}, type);
      int promotion = 0;
      for (const BoardPoint& t : targets) {
        clsMove move({x, y}, t);
        BoardState child = board;
        clsChessRules::TryMove(child, move);
        const bool promotes = type == ChessPieceType::Pawn && t.Y() == (side == White ? 8 : 1);
        if (promotes) {
          move.PromoteTo = PromotionOrder[promotion++ % 4];
          child.at(t) = PieceCode(move.PromoteTo, side);
        }
        visit(move, child);
      }
    }
  }
}

// The moves of the last ply are counted, not played.
std::uint64_t CountMoves(const BoardState& board, ChessSide side) {
  std::uint64_t moves = 0;
  for (int y = 1; y <= 8; ++y) {
    for (int x = 1; x <= 8; ++x) {
      const std::int32_t v = board.at(x, y);
      if (v <= 0 || SideOf(v) != side) continue;
      moves += clsChessRules::FindAllLegalMove(board, {x, y}, static_cast<ChessPieceType>(TypeOf(v))).size();
    }
  }
  return moves;
}

std::uint64_t Count(const BoardState& board, ChessSide side, int depth) {
  if (depth == 1) return CountMoves(board, side);
  std::uint64_t nodes = 0;
  ForEachMove(board, side, [&](const clsMove&, const BoardState& child) {
    nodes += Count(child, Opponent(side), depth - 1);
  });
  return nodes;
}

// The same count over the byte board, for boards of the usual kind: framed,
// pieces of the twelve usual codes only and one king a side. The legal
// moves are the rules' (the legality test the search uses, which agrees
// with the rules' filter); a side's king is known from the move that led to
// the position, and the last ply is counted without playing its moves.
class ByteBoardPerft {
 public:
  explicit ByteBoardPerft(BoardPoint enPassant) : enPassant_(enPassant) {}

  static bool Handles(const BoardState& board) {
    int kings[2] = {0, 0};
    for (int x = 0; x < 10; ++x) {
      for (int y = 0; y < 10; ++y) {
        const std::int32_t v = board.cells[10 * x + y];
        if (x == 0 || x == 9 || y == 0 || y == 9) {
          if (v != BoardState::Frame) return false;
          continue;
        }
        if (v == 0) continue;
        if (v < 11 || v > 62 || SideOf(v) < 1 || SideOf(v) > 2) return false;
        if (TypeOf(v) == 6) ++kings[SideOf(v) - 1];
      }
    }
    return kings[0] == 1 && kings[1] == 1;
  }

  std::uint64_t Count(SearchBoard& b, int side, int depth) {
    return Count(b, side, depth, KingStateOf(b, side), true);
  }

 private:
  // Below the root the other side has just moved, legally: its king is
  // safe but for what this node's move opens or brings. The root's position
  // may come from anywhere.
  std::uint64_t Count(SearchBoard& b, int side, int depth, const KingState& king, bool root = false) {
    const LegalityTest<SearchBoard> test(b, side, enPassant_, king);
    if (depth == 1) return CountLast(b, test, side);
    const int other = Opponent(static_cast<ChessSide>(side));
    const KingSquare otherKing = FindKings(b, other);
    std::uint64_t nodes = 0;
    int lastFrom = 0, promotion = 0;
    ForEachLegalMove(b, test, side, enPassant_, [&](int from, int to) {
      if (from != lastFrom) promotion = 0;
      lastFrom = from;
      SearchBoard c = b;
      const int code = b[from];
      c[to] = static_cast<std::int8_t>(code);
      c[from] = 0;
      if (TypeOf(code) == 1 && to % 10 == (side == White ? 8 : 1))
        c[to] = static_cast<std::int8_t>(PieceCode(PromotionOrder[promotion++ % 4], side));
      KingState childKing{otherKing};
      if (root || b[to] == KingCode(other))
        childKing = KingStateOf(c, other);
      else
        childKing.inCheck = CheckGivenBy(c, otherKing, other, from, to);
      nodes += Count(c, other, depth - 1, childKing);
    });
    return nodes;
  }

  std::uint64_t CountLast(SearchBoard& b, const LegalityTest<SearchBoard>& test, int side) {
    std::uint64_t n = 0;
    PieceTargets t;
    for (int x = 1; x <= 8; ++x) {
      for (std::uint64_t own = OwnPieces(b, x, side); own != 0; own &= own - 1) {
        const int y = 1 + std::countr_zero(own) / 8, i = 10 * x + y;
        const int code = b[i];
        if (!test.NeedsTrial(b, code, x, y)) {
          n += CountTargets(b, i, code, side);
          continue;
        }
        CollectTargets(b, x, y, TypeOf(code), enPassant_, t);
        b[i] = 0;
        for (int k = 0; k < t.count; ++k) n += test.Safe(b, code, i, t.square[k]);
        b[i] = static_cast<std::int8_t>(code);
      }
    }
    return n;
  }

  // One bit (the lowest of its byte) for each square of file x holding a
  // piece of `side`, ranks 1 to 8 from the lowest byte: with the usual
  // codes only, a side's codes are the odd ones (side 1) or the even ones
  // above zero (side 2), and only the frame is negative.
  static std::uint64_t OwnPieces(const SearchBoard& b, int x, int side) {
    std::uint64_t w = 0;
    for (int k = 0; k < 8; ++k) w |= std::uint64_t{static_cast<std::uint8_t>(b.cells[10 * x + 1 + k])} << (8 * k);
    constexpr std::uint64_t Low = 0x0101010101010101ull, High = 0x8080808080808080ull, Rest = 0x7e7e7e7e7e7e7e7eull;
    const std::uint64_t low = w & Low, negative = (w & High) >> 7;
    if (side == Black) return low & ~negative;
    const std::uint64_t nonZero = (((w & Rest) + Rest) & High) >> 7;
    return nonZero & ~low & ~negative;
  }

  // The number of targets the generator lists for the piece `code` on
  // square index i, counted without listing them.
  int CountTargets(const SearchBoard& b, int i, int code, int side) const {
    auto ray = [&](int step) {
      int n = 0, j = i + step;
      for (; b[j] == 0; j += step) ++n;
      return n + (b[j] != BoardState::Frame && SideOf(b[j]) != side);
    };
    switch (TypeOf(code)) {
      case 2: return ray(11) + ray(9) + ray(-11) + ray(-9);
      case 4: return ray(1) + ray(10) + ray(-1) + ray(-10);
      case 5: return ray(11) + ray(9) + ray(-11) + ray(-9) + ray(1) + ray(10) + ray(-1) + ray(-10);
      case 1: {
        if (!enPassant_.IsNone()) break;
        const int ahead = side == White ? 1 : -1;
        const int times = i % 10 == (side == White ? 7 : 2) ? 4 : 1;
        auto enemy = [&](int j) { return b[j] > 0 && ((b[j] ^ side) & 1); };
        int n = 0;
        if (b[i + ahead] == 0) n += times + (times == 1 && i % 10 == (side == White ? 2 : 7) && b[i + 2 * ahead] == 0);
        n += times * (enemy(i - 10 + ahead) + enemy(i + 10 + ahead));
        return n;
      }
      case 3: {
        int n = 0;
        for (const std::int8_t j : KnightTargets()[i]) {
          if (j == 0) break;
          n += b[j] == 0 || SideOf(b[j]) != side;
        }
        return n;
      }
      default: break;
    }
    int n = 0;
    targets::ForType(b, i / 10, i % 10, static_cast<ChessPieceType>(TypeOf(code)), enPassant_, [&](int, int) { ++n; });
    return n;
  }

  // For each square index, the squares a knight there jumps to, ended by 0.
  using JumpList = std::array<std::int8_t, 9>;
  static const std::array<JumpList, 100>& KnightTargets() {
    static const std::array<JumpList, 100> jumps = [] {
      std::array<JumpList, 100> all{};
      for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y) {
          int k = 0;
          for (const targets::Step& j : targets::KnightJumps)
            if (IsSquare(x + j.dx, y + j.dy)) all[10 * x + y][k++] = static_cast<std::int8_t>(10 * (x + j.dx) + y + j.dy);
        }
      return all;
    }();
    return jumps;
  }

  BoardPoint enPassant_;
};

}  // namespace

std::uint64_t Perft(const BoardState& board, ChessSide side, int depth) {
  if (depth <= 0) return 1;
  if ((side == Black || side == White) && ByteBoardPerft::Handles(board)) {
    SearchBoard b = SearchBoard::From(board);
    return ByteBoardPerft(RunningEnPassantTarget()).Count(b, side, depth);
  }
  return Count(board, side, depth);
}

std::vector<PerftLine> Divide(const BoardState& board, ChessSide side, int depth) {
  std::vector<PerftLine> lines;
  ForEachMove(board, side, [&](const clsMove& move, const BoardState& child) {
    lines.push_back({move.ToString(), Perft(child, Opponent(side), depth - 1)});
  });
  return lines;
}

}  // namespace Chess_Usercontrol
