#include "engine/search.h"

#include <algorithm>
#include <stdexcept>

#include "engine/move_generation.h"
#include "engine/move_order.h"
#include "rules/legality.h"

namespace Chess_Usercontrol {

namespace {

constexpr int Worst = -100000;  // below every value a child can return

// A pawn of side 1 reaching rank 1 or of side 2 reaching rank 8: the search
// tries it as the piece its promotion counter names.
int PromotingDigit(int code, int to) {
  if (code < 10 || code > 19) return 0;
  const int digit = SideOf(code), rank = to % 10;
  return (rank == 1 && digit == Black) || (rank == 8 && digit == White) ? digit : 0;
}

// The index of the move the ordering will put last, the highest score (the
// lowest when `lowest`), when no other move has the same score; else -1.
int UniqueExtreme(const SearchMove* moves, int n, bool lowest) {
  int at = 0, ties = 0;
  for (int k = 1; k < n; ++k) {
    const std::int32_t s = moves[k].score, e = moves[at].score;
    if (s == e) {
      ++ties;
    } else if (lowest ? s < e : s > e) {
      at = k;
      ties = 0;
    }
  }
  return ties == 0 ? at : -1;
}

}  // namespace

AlphaBetaSearch::AlphaBetaSearch(const SearchSettings& settings)
    : settings_(settings),
      evaluator_(settings.myside, settings.oppside),
      sortScores_(MaxNodeMoves),
      sortPositions_(MaxNodeMoves),
      sortCopy_(MaxNodeMoves) {}

int AlphaBetaSearch::Run(const SearchBoard& board, int depth, ChessSide side, int alpha, int beta) {
  if (depth < 0) throw std::invalid_argument("search depth below zero");
  best_.reset();
  rootDepth_ = depth;
  stack_.assign(static_cast<std::size_t>(depth + 1) * MaxNodeMoves, SearchMove{});
  SearchBoard b = board;
  return Node(b, evaluator_.Scan(b), depth, side, alpha, beta, stack_.data(), nullptr);
}

int AlphaBetaSearch::NoMoveScore(const SearchBoard& b, int side, int depth) const {
  const bool known = side == settings_.myside || side == settings_.oppside;
  return known && legality::InCheck(b, side) ? -10000 - depth : 0;
}

void AlphaBetaSearch::Record(const SearchMove& move, int value) {
  best_ = move;
  best_->score = value;
}

LegalityTest<SearchBoard> AlphaBetaSearch::TestFor(const SearchBoard& b, int side, const KingState* king) const {
  return king ? LegalityTest<SearchBoard>(side, settings_.enPassant, *king)
              : LegalityTest<SearchBoard>(b, side, settings_.enPassant);
}

int AlphaBetaSearch::Node(SearchBoard& b, const Terms& terms, int depth, int side, int alpha, int beta,
                          SearchMove* moves, const KingState* king) {
  if (depth == 0) return Score(terms);
  if (settings_.cancel && settings_.cancel->load(std::memory_order_relaxed)) throw SearchCancelled{};
  if (depth == 1) return LastPly(b, terms, side, beta, king);

  int n = 0;
  ForEachLegalMove(b, TestFor(b, side, king), side, settings_.enPassant, [&](int from, int to) {
    moves[n++] = {static_cast<std::int8_t>(from), static_cast<std::int8_t>(to)};
  });
  if (n == 0) return NoMoveScore(b, side, depth);

  // Ordering: the copies of a promoting move are scored as bishop, knight,
  // rook and queen in list order.
  int p = 2;
  for (int k = 0; k < n; ++k) {
    SearchMove& m = moves[k];
    const int code = b[m.from];
    int arriving = code;
    if (const int digit = PromotingDigit(code, m.to)) arriving = p++ * 10 + digit;
    if (p == 6) p = 2;
    m.score = Score(evaluator_.AfterMove(terms, code, m.from, arriving, m.to, b[m.to]));
  }
  const bool descending = side == settings_.oppside;
  const int other = side == White ? Black : White;
  // Below the root the other side has just moved here, legally: its king is
  // safe now, so only this node's move can attack it.
  const KingSquare otherKings = FindKings(b, other);
  SearchMove* const childMoves = moves + n;
  int best = Worst;
  SearchMove bestMove;
  int q = 5;
  // Plays `m` on a copy and searches it; true on a cut-off.
  auto search = [&](SearchMove& m) {
    const int code = b[m.from];
    int arriving = code;
    if (const int digit = PromotingDigit(code, m.to)) {
      m.promoteTo = static_cast<std::int8_t>(q);
      arriving = q-- * 10 + digit;
    }
    if (q == 1) q = 5;
    const Terms childTerms = evaluator_.AfterMove(terms, code, m.from, arriving, m.to, b[m.to]);
    SearchBoard c = b;
    c[m.to] = static_cast<std::int8_t>(arriving);
    c[m.from] = 0;
    alpha = std::max(alpha, best);
    KingState childKing{otherKings};
    const bool known = depth != rootDepth_ && b[m.to] != KingCode(other);
    if (known) childKing.inCheck = otherKings.count > 0 && CheckGivenBy(c, otherKings, other, m.from, m.to);
    const int v = -Node(c, childTerms, depth - 1, other, -beta, -alpha, childMoves, known ? &childKing : nullptr);
    if (v > best) {
      best = v;
      bestMove = m;
    }
    return best >= beta;
  };

  // The sort puts last, so the loop tries first, the move with the highest
  // score (the lowest at the other side's nodes). When no other move shares
  // that score it is known without sorting, and a cut-off on it saves the
  // sort.
  const int first = UniqueExtreme(moves, n, descending);
  bool cut = first >= 0 && search(moves[first]);
  if (!cut) {
    SortByScore(moves, n, descending, sortScores_.data(), sortPositions_.data(), sortCopy_.data(),
                [](const SearchMove& m) { return m.score; });
    if (first >= 0) --n;  // tried already; the sort put it last
    while (n > 0 && !cut) cut = search(moves[--n]);
  }
  if (depth == settings_.maxDepth) Record(bestMove, best);
  return best;
}

// One ply left: the children are scored statically, in reverse list order.
// The moves are generated in that order too, squares from h8 back to a1 and
// each piece's targets from its last, so a cut-off also saves generating
// and testing the rest.
int AlphaBetaSearch::LastPly(SearchBoard& b, const Terms& terms, int side, int beta, const KingState* king) {
  const LegalityTest<SearchBoard> test = TestFor(b, side, king);
  PieceTargets t;
  int best = Worst;
  bool any = false;
  SearchMove bestMove;
  int q = 5;
  for (int y = 8; y >= 1; --y) {
    for (int x = 8; x >= 1; --x) {
      const int code = b.at(x, y);
      if (code <= 0 || SideOf(code) != side) continue;
      CollectTargets(b, x, y, TypeOf(code), settings_.enPassant, t);
      if (t.count == 0) continue;
      const bool trial = test.NeedsTrial(b, code, x, y);
      const int from = 10 * x + y;
      for (int i = t.count - 1; i >= 0; --i) {
        const int to = t.square[i];
        if (trial) {
          b[from] = 0;
          const bool safe = test.Safe(b, code, to);
          b[from] = static_cast<std::int8_t>(code);
          if (!safe) continue;
        }
        any = true;
        int arriving = code;
        std::int8_t promoteTo = static_cast<std::int8_t>(ChessPieceType::Null);
        if (const int digit = PromotingDigit(code, to)) {
          promoteTo = static_cast<std::int8_t>(q);
          arriving = q-- * 10 + digit;
        }
        if (q == 1) q = 5;
        const int v = -Score(evaluator_.AfterMove(terms, code, from, arriving, to, b[to]));
        if (v > best) {
          best = v;
          bestMove = {static_cast<std::int8_t>(from), static_cast<std::int8_t>(to), promoteTo, 0};
        }
        if (best >= beta) {
          if (settings_.maxDepth == 1) Record(bestMove, best);
          return best;
        }
      }
    }
  }
  if (!any) return NoMoveScore(b, side, 1);
  if (settings_.maxDepth == 1) Record(bestMove, best);
  return best;
}

}  // namespace Chess_Usercontrol
