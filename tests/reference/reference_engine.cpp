/*
 * Picks a move by a fixed-depth alpha-beta search in which each node scores for its own side to
 * move and negates what its children return. GenerateMove puts the two sides and the depth into
 * EngineState, then AlphaBeta walks the tree and records its choice in MyBestMove at the top node
 * only. Each trial is played on a board copy, so nothing has to be undone. Evaluate scores for
 * state.Myside whoever is to move, so the depth must stay even for the sign at the leaves to fit.
 */
#include "tests/reference/reference_engine.h"

#include <algorithm>
#include <optional>

#include "tests/reference/reference_rules.h"
#include "tests/reference/reference_tables.h"

namespace reference {

using namespace Chess_Usercontrol;

namespace {

std::int32_t OwnDigit(ChessSide side) { return side == White ? 2 : 1; }

}  // namespace

// Both sides must be within the limit. Queen and rook make 900 + 500 = 1400 and are over it;
// queen, knight and pawn make 1320 and are not.
bool IsEndGame(const BoardState& board, ChessSide eMySide) {
  std::int32_t own = 0, other = 0;
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 8; ++x) {
      const std::int32_t v = board.at(x, y);
      if (v <= 0) continue;
      (v % 10 == OwnDigit(eMySide) ? own : other) += MaterialOf(v / 10);
    }
  return own <= 1350 && other <= 1350;
}

std::int32_t Evaluate(const EngineState& state, const BoardState& board, const History& arrFEN) {
  // The search hands the history down unchanged, so this depends on the game so far and not on the
  // moves tried: once it holds a threefold repetition, every leaf scores 0.
  if (CheckThreefoldRepetition(arrFEN)) return 0;
  const bool endGame = IsEndGame(board, state.Myside);
  std::int32_t score = 0;
  int ownKnights = 0, oppKnights = 0;
  bool ownEven = false, ownOdd = false, oppEven = false, oppOdd = false, pawnRookQueen = false;
  for (int y = 1; y <= 8; ++y) {
    for (int x = 1; x <= 8; ++x) {
      const std::int32_t v = board.at(x, y);
      if (v <= 0) continue;
      const bool own = v % 10 == OwnDigit(state.Myside);
      const ChessSide side = own ? state.Myside : state.OppSide;
      // The parity of x + y tells the square colours apart: a bishop on c1 (3 + 1 = 4) is even,
      // one on f1 (6 + 1 = 7) odd.
      const bool even = (x + y) % 2 == 0;
      const std::int32_t type = v / 10;
      const std::int32_t value = MaterialOf(type) + PositionValue(type, x, y, side, endGame);
      switch (type) {
        case 1:
        case 4:
        case 5: pawnRookQueen = true; break;
        case 2:
          if (own) (even ? ownEven : ownOdd) = true;
          else (even ? oppEven : oppOdd) = true;
          break;
        case 3: ++(own ? ownKnights : oppKnights); break;
        default: break;
      }
      score += own ? value : -value;
    }
  }
  if (ownEven && ownOdd) score += 10;
  if (oppEven && oppOdd) score -= 10;
  const bool ownBishop = ownEven || ownOdd, oppBishop = oppEven || oppOdd;
  // Without pawns, rooks or queens this returns 0 unless a side has two knights, a knight with a
  // bishop, or bishops on both colours, or the two sides' bishops stand on unlike colours. A lone
  // bishop against a bare king thus scores 0 despite its 330.
  if (!pawnRookQueen && ownKnights <= 1 && oppKnights <= 1 && !(ownKnights > 0 && ownBishop) &&
      !(oppKnights > 0 && oppBishop) && !(ownEven && ownOdd) && !(oppEven && oppOdd) &&
      !(ownEven && oppOdd) && !(ownOdd && oppEven))
    return 0;
  if (endGame) {
    if (ownKnights > 0) score -= 10;
    if (oppKnights > 0) score += 10;
  }
  return score;
}

std::int32_t Mobility(ChessSide eSide, const BoardState& board) {
  std::int32_t count = 0;
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 8; ++x) {
      const std::int32_t v = board.at(x, y);
      if (v > 0 && v % 10 == eSide)
        count += static_cast<std::int32_t>(
            FindAllLegalMove(board, BoardPoint(x, y), static_cast<ChessPieceType>(v / 10)).size());
    }
  return count;
}

std::vector<clsMove> Successors(const BoardState& board, ChessSide eSide) {
  std::vector<clsMove> moves;
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 8; ++x) {
      const std::int32_t v = board.at(x, y);
      if (v <= 0 || v % 10 != eSide) continue;
      for (const BoardPoint& t :
           FindAllLegalMove(board, BoardPoint(x, y), static_cast<ChessPieceType>(v / 10)))
        moves.emplace_back(BoardPoint(x, y), t);
    }
  return moves;
}

// Sorts a[l..r] upwards and gives b the same swaps, so b still names where each score came from:
// {3, 1, 2} with {0, 1, 2} ends as {1, 2, 3} with {1, 2, 0}. The range must not be empty, since
// the pivot is read first. The right part is handled by the loop, the left by recursion.
void QuickSort(std::vector<std::int32_t>& a, std::vector<std::int32_t>& b, int l, int r) {
  for (;;) {
    const std::int32_t pivot = a.at(static_cast<std::size_t>((l + r) / 2));
    int i = l, j = r;
    do {
      while (a.at(i) < pivot) ++i;
      while (a.at(j) > pivot) --j;
      if (i <= j) {
        std::swap(a.at(i), a.at(j));
        std::swap(b.at(i), b.at(j));
        ++i;
        --j;
      }
    } while (i < j);
    if (l < j) QuickSort(a, b, l, j);
    if (!(i < r)) return;
    l = i;
  }
}

void Sort(const EngineState& state, std::vector<clsMove>& arrMoves, ChessSide eSide) {
  const int n = static_cast<int>(arrMoves.size());
  std::vector<std::int32_t> scores, positions;
  for (int k = 0; k < n; ++k) {
    scores.push_back(arrMoves[k].Score);
    positions.push_back(k);
  }
  QuickSort(scores, positions, 0, n - 1);
  const std::vector<clsMove> copy = arrMoves;
  // AlphaBeta takes moves from the back. Scores are from Myside's view, so its best move is
  // already last; for the opponent the order is turned round to put the lowest score there.
  if (eSide == state.OppSide) std::reverse(positions.begin(), positions.end());
  for (int k = 0; k < n; ++k) arrMoves[k] = copy[positions[k]];
}

std::optional<clsMove> KingCapture(const BoardState& board, ChessSide eSide) {
  const std::int32_t king = 60 + (eSide == White ? Black : White);
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 8; ++x) {
      const std::int32_t v = board.at(x, y);
      if (v <= 0 || v % 10 != eSide) continue;
      for (const BoardPoint& t : FindAllPossibleMove(board, BoardPoint(x, y), static_cast<ChessPieceType>(v / 10))) {
        if (board.at(t) != king) continue;
        clsMove m(BoardPoint(x, y), t);
        if (v / 10 == 1 && (t.Y() == 1 || t.Y() == 8)) m.PromoteTo = ChessPieceType::Queen;
        return m;
      }
    }
  return std::nullopt;
}

std::int32_t AlphaBeta(EngineState& state, const BoardState& board, const History& arrFEN, int depth,
                       ChessSide eSide, std::int32_t Alpha, std::int32_t Beta) {
  if (depth == 0) return Evaluate(state, board, arrFEN);
  if (std::optional<clsMove> take = KingCapture(board, eSide)) {
    take->Score = 10001 + depth;
    if (depth == state.MaxDepth) state.MyBestMove = *take;
    return take->Score;
  }
  std::vector<clsMove> moves = Successors(board, eSide);
  if (moves.empty()) {
    const bool mated = (eSide == state.Myside && IsChecked(board, state.Myside)) ||
                       (eSide == state.OppSide && IsChecked(board, state.OppSide));
    // Adding the depth makes a nearer mate count for more: from depth 4, mate by the first move is
    // found at depth 3 and gives -10003, mate by the third move at depth 1 gives -10001. No moves
    // without check is a draw, 0.
    return mated ? -10000 - depth : 0;
  }
  if (depth >= 2) {
    // Each promotion is listed four times in a row, and p gives the copies kinds 2, 3, 4 and 5 in
    // turn for scoring. The new piece is put on the pawn's square first because TryMove only
    // carries the code it finds there.
    int p = 2;
    for (clsMove& m : moves) {
      BoardState copy = board;
      const std::int32_t v = copy.at(m.CurPos);
      if (v >= 10 && v <= 19) {
        if (m.NewPos.Y() == 1 && v % 10 == 1) copy.at(m.CurPos) = p++ * 10 + 1;
        else if (m.NewPos.Y() == 8 && v % 10 == 2) copy.at(m.CurPos) = p++ * 10 + 2;
      }
      if (p == 6) p = 2;
      TryMove(copy, m);
      m.Score = Evaluate(state, copy, arrFEN);
    }
    Sort(state, moves, eSide);
  }
  // Lies below every score the search can return, so the first move tried always becomes bestMove.
  std::int32_t best = -100000;
  clsMove bestMove;
  int q = 5;
  const ChessSide other = eSide == White ? Black : White;
  for (;;) {
    BoardState copy = board;
    clsMove m = moves.back();
    const std::int32_t v0 = copy.at(m.CurPos);
    // Here the kind follows the order in which promotions leave the list: q runs 5, 4, 3, 2 and
    // starts again at 5, so the queen comes first. PromoteTo keeps the kind for the recorded move.
    if (v0 >= 10 && v0 <= 19) {
      if (m.NewPos.Y() == 1 && v0 % 10 == 1) {
        m.PromoteTo = static_cast<ChessPieceType>(q);
        copy.at(m.CurPos) = q-- * 10 + 1;
      } else if (m.NewPos.Y() == 8 && v0 % 10 == 2) {
        m.PromoteTo = static_cast<ChessPieceType>(q);
        copy.at(m.CurPos) = q-- * 10 + 2;
      }
      if (q == 1) q = 5;
    }
    TryMove(copy, m);
    moves.pop_back();
    Alpha = std::max(Alpha, best);
    const std::int32_t v = -AlphaBeta(state, copy, arrFEN, depth - 1, other, -Beta, -Alpha);
    if (v > best) {
      best = v;
      bestMove = m;
    }
    if (best >= Beta || moves.empty()) break;
  }
  if (depth == state.MaxDepth) {
    bestMove.Score = best;
    state.MyBestMove = bestMove;
  }
  return best;
}

Choice GenerateMove(EngineState& state, const BoardState& board, const History& arrFEN, ChessSide eSide,
                    GameDifficulty eDifficult) {
  state.MyBestMove = clsMove();
  state.MaxDepth = eDifficult == GameDifficulty::Normal ? 4 : 6;
  state.Myside = eSide;
  state.OppSide = state.Myside == Black ? White : Black;
  // Counts both sides' legal moves whoever is to move. The starting position has 20 + 20 = 40, so
  // Normal stays at depth 4; at 29 or fewer it searches 6. Both depths are even, as the leaf
  // scores need.
  if (Mobility(state.Myside, board) + Mobility(state.OppSide, board) <= 29) state.MaxDepth = 6;
  AlphaBeta(state, board, arrFEN, state.MaxDepth, eSide, -50000, 50000);
  return {state.MyBestMove, state.MaxDepth};
}

}  // namespace reference
