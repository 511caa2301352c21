/*
 * Counts the move sequences of a given length from a position, in total or split by first move.
 * Perft picks one of two counters: CountSets works on sets of squares and takes only positions
 * that CountsBySets accepts, while Count works on the plain board and takes the rest. Both recurse
 * with the sides swapped and stop at depth 1, where moves are counted instead of played. Each move
 * is played on a copy, so nothing has to be undone.
 */
#include "rules/perft.h"

#include "rules/chess_rules.h"
#include "rules/cls_move.h"
#include "rules/board_sets.h"
#include "rules/bit_move_generation.h"

namespace Chess_Usercontrol {

namespace {

constexpr ChessPieceType PromotionOrder[4] = {ChessPieceType::Queen, ChessPieceType::Rook, ChessPieceType::Bishop,
                                              ChessPieceType::Knight};

// Calls `visit(move, child)` for every legal move of `side`, squares rank by
// rank from a1, each with the position it leads to.
template <class Visit>
void ForEachMove(const BoardState& board, ChessSide side, BoardPoint enPassant, Visit&& visit) {
  for (int y = 1; y <= 8; ++y) {
    for (int x = 1; x <= 8; ++x) {
      const std::int32_t v = board.at(x, y);
      if (v <= 0 || SideOf(v) != side) continue;
      const auto type = static_cast<ChessPieceType>(TypeOf(v));
      const PointList targets = clsChessRules::FindAllLegalMove(board, {x, y}, type, enPassant);
      // Repeated last-rank targets of one pawn stand for different promotions: a target listed
      // four times running becomes queen, rook, bishop and knight in turn, and the next entry
      // starts again at the queen. The counter starts afresh for each piece.
      int promotion = 0;
      for (const BoardPoint& t : targets) {
        clsMove move({x, y}, t);
        BoardState child = board;
        clsChessRules::TryMove(child, move);
        const bool promotes = type == ChessPieceType::Pawn && t.Y() == (side == White ? 8 : 1);
        if (promotes) {
          move.PromoteTo = PromotionOrder[promotion++ % 4];
          // Replaces the pawn that TryMove has just put on the target.
          child.at(t) = PieceCode(move.PromoteTo, side);
        }
        visit(move, child);
      }
    }
  }
}

// The moves of the last ply are counted, not played.
std::uint64_t CountMoves(const BoardState& board, ChessSide side, BoardPoint enPassant) {
  std::uint64_t moves = 0;
  for (int y = 1; y <= 8; ++y) {
    for (int x = 1; x <= 8; ++x) {
      const std::int32_t v = board.at(x, y);
      if (v <= 0 || SideOf(v) != side) continue;
      const auto type = static_cast<ChessPieceType>(TypeOf(v));
      // Repeats in the list count separately, which matches ForEachMove visiting each of them.
      moves += clsChessRules::FindAllLegalMove(board, {x, y}, type, enPassant).size();
    }
  }
  return moves;
}

// Needs a depth of at least 1, since the recursion stops only on exactly 1; Perft turns smaller
// depths away. The same enPassant value is handed down to every ply.
std::uint64_t Count(const BoardState& board, ChessSide side, int depth, BoardPoint enPassant) {
  if (depth == 1) return CountMoves(board, side, enPassant);
  std::uint64_t nodes = 0;
  ForEachMove(board, side, enPassant, [&](const clsMove&, const BoardState& child) {
    nodes += Count(child, Opponent(side), depth - 1, enPassant);
  });
  return nodes;
}

// The same count over sets of squares, for boards of the usual kind where
// the side not to move is not in check, so that no king is ever taken. The
// last ply is counted without playing its moves.
std::uint64_t CountSets(const BoardSets& b, int side, int depth) {
  if (depth == 1) return CountLegalMoves(b, side);
  const int other = side == White ? Black : White;
  std::uint64_t nodes = 0;
  ForEachLegalMove(b, side, [&](int from, int to, int type) {
    const int captured = b.TypeAt(to);
    // Here one generated pawn move to the last rank stands for four, so each piece is played on
    // its own fresh copy.
    if (type == 1 && (bits::Bit(to) & PromotionRank(side))) {
      for (const ChessPieceType p : PromotionOrder) {
        BoardSets c = b;
        c.Play(from, to, type, static_cast<int>(p), side, captured);
        nodes += CountSets(c, other, depth - 1);
      }
      return;
    }
    BoardSets c = b;
    c.Play(from, to, type, type, side, captured);
    nodes += CountSets(c, other, depth - 1);
  });
  return nodes;
}

bool CountsBySets(const BoardState& board, ChessSide side, BoardPoint enPassant) {
  // The order matters: the board is converted only after Represents has accepted it. An en-passant
  // square also sends the position to the plain counter, as CountSets has no parameter for one.
  if ((side != Black && side != White) || !enPassant.IsNone() || !BoardSets::Represents(board))
    return false;
  const BoardSets b = BoardSets::From(board);
  const int other = Opponent(side);
  // Looks for pieces of the side to move that attack the other king; one is enough to refuse the
  // position.
  return AttackersOf(b, b.King(other), b.Occupied(), side) == 0;
}

}  // namespace

std::uint64_t Perft(const BoardState& board, ChessSide side, int depth, BoardPoint enPassant) {
  // With no plies left the position itself is the one sequence, so Divide at depth 1 gives every
  // first move a count of 1.
  if (depth <= 0) return 1;
  if (CountsBySets(board, side, enPassant)) return CountSets(BoardSets::From(board), side, depth);
  return Count(board, side, depth, enPassant);
}

std::vector<PerftLine> Divide(const BoardState& board, ChessSide side, int depth) {
  std::vector<PerftLine> lines;
  ForEachMove(board, side, BoardPoint(), [&](const clsMove& move, const BoardState& child) {
    // Each child chooses its counter anew. For a depth of 1 or more the lines add up to Perft of
    // the same position and depth without an en-passant square.
    lines.push_back({move.ToString(), Perft(child, Opponent(side), depth - 1)});
  });
  return lines;
}

}  // namespace Chess_Usercontrol
