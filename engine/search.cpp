#include "engine/search.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <stdexcept>

#include "rules/bit_move_generation.h"
#include "rules/move_generation.h"
#include "engine/move_order.h"
#include "rules/legality.h"

namespace Chess_Usercontrol {

namespace {

constexpr int Worst = -100000;  // below every value a child can return
// The first window above a value known to be at least v: v ... v + this.
constexpr int Aspiration = 10;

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

// At most this many pieces: no score can reach the root window of a move
// choice (50,000 either way), since a piece adds at most 1,000 to it.
constexpr int MostPiecesForAnyOrder = 40;

// Tables kept between searches, so that a move choice neither allocates
// nor clears megabytes: each search borrows one while it runs.
std::mutex tablesMutex;
std::vector<std::unique_ptr<SearchTable>>& Tables() {
  static std::vector<std::unique_ptr<SearchTable>> tables;
  return tables;
}

std::unique_ptr<SearchTable> BorrowTable() {
  const std::lock_guard<std::mutex> lock(tablesMutex);
  std::vector<std::unique_ptr<SearchTable>>& tables = Tables();
  if (tables.empty()) return std::make_unique<SearchTable>();
  std::unique_ptr<SearchTable> t = std::move(tables.back());
  tables.pop_back();
  return t;
}

// `c` becomes `s` after the move: copied first and changed in place, so
// that no wide copy reads what the move has just written.
void PlayOn(BoardSets& c, const BoardSets& s, const SearchMove& m, int code, int arriving, int captured, int side) {
  c = s;
  c.Play(bits::SquareOfCell(m.from), bits::SquareOfCell(m.to), TypeOf(code), TypeOf(arriving), side,
         TypeOf(captured));
}

// The king of `side` as the legality test starts from it.
KingState KingOf(const BoardSets& s, int side) {
  const int k = s.King(side);
  return {{bits::XOf(k), bits::YOf(k), 1}, AttackersOf(s, k, s.Occupied(), side == White ? Black : White) != 0};
}

// The first move of `side` in list order that takes a king of the other
// side; a pawn doing so on the last rank becomes a queen, the first piece
// the search tries.
std::optional<SearchMove> KingCapture(const SearchBoard& b, int side, BoardPoint enPassant) {
  const int king = KingCode(side == White ? Black : White);
  PieceTargets t;
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 8; ++x) {
      const int code = b.at(x, y);
      if (code <= 0 || SideOf(code) != side) continue;
      CollectTargets(b, x, y, TypeOf(code), enPassant, t);
      for (int i = 0; i < t.count; ++i) {
        const int to = t.square[i];
        if (b[to] != king) continue;
        const auto promoteTo = PromotingDigit(code, to) ? ChessPieceType::Queen : ChessPieceType::Null;
        return SearchMove{static_cast<std::int8_t>(10 * x + y), static_cast<std::int8_t>(to),
                          static_cast<std::int8_t>(promoteTo)};
      }
    }
  return std::nullopt;
}

int PieceCount(const SearchBoard& b) {
  int n = 0;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y) n += b.at(x, y) != 0;
  return n;
}

}  // namespace

AlphaBetaSearch::AlphaBetaSearch(const SearchSettings& settings)
    : settings_(settings),
      evaluator_(settings.myside, settings.oppside),
      sortScores_(MaxNodeMoves),
      sortPositions_(MaxNodeMoves),
      sortCopy_(MaxNodeMoves) {}

AlphaBetaSearch::~AlphaBetaSearch() {
  if (!table_) return;
  const std::lock_guard<std::mutex> lock(tablesMutex);
  Tables().push_back(std::move(table_));
}

int AlphaBetaSearch::Run(const SearchBoard& board, int depth, ChessSide side, int alpha, int beta) {
  if (depth < 0) throw std::invalid_argument("search depth below zero");
  SearchBoard b = board;
  const Terms terms = evaluator_.Scan(b);
  const std::uint64_t key = SearchTable::KeyOf(b);
  // A move choice (the root records its move, every value lies inside the
  // root window) may search below the root in any order, see search.h.
  kingsAtRisk_ = FindKings(b, Black).count > 1 || FindKings(b, White).count > 1;
  exact_ = kingsAtRisk_ || !(depth == settings_.maxDepth && depth >= 2 && depth <= SearchTable::MaxDepth &&
                             alpha <= -50000 && beta >= 50000 && PieceCount(b) <= MostPiecesForAnyOrder);
  // In any order, on a board of the usual kind, the moves may come from the
  // sets of squares: no king can be taken once the side not to move is not
  // in check, and without en passant the sets' moves are the rules'.
  sets_ = !exact_ && (side == Black || side == White) && settings_.enPassant.IsNone() && BoardSets::Represents(b);
  BoardSets rootBits;
  if (sets_) {
    rootBits = BoardSets::From(b);
    sets_ = AttackersOf(rootBits, rootBits.King(Opponent(side)), rootBits.Occupied(), side) == 0;
  }
  const BoardSets* rootSets = sets_ ? &rootBits : nullptr;
  Prepare(depth);
  guessed_ = false;
  if (depth > 0)
    if (const std::optional<int> won = TakeKing(b, depth, side)) {
      nodes_ = 1;
      return *won;
    }
  if (!exact_ && settings_.threads > 1) return RootInParallel(b, terms, key, depth, side, alpha, beta, rootSets);
  if (!exact_) {
    // Shallower searches first, of the same parity (the leaves are scored
    // from the root side's view), fill the table with moves to try first.
    for (int d = 2 - depth % 2; d < depth; d += 2) {
      rootDepth_ = d;
      guess_ = Node(b, terms, key, d, side, alpha, beta, stack_.data(), nullptr, rootSets);
      guessed_ = true;
    }
  }
  rootDepth_ = depth;
  return Node(b, terms, key, depth, side, alpha, beta, stack_.data(), nullptr, rootSets);
}

// Ordering: the copies of a promoting move are scored as bishop, knight,
// rook and queen in list order. True when there are promotions.
bool AlphaBetaSearch::ScoreInListOrder(const SearchBoard& b, const Terms& terms, SearchMove* moves, int n) const {
  const Standing standing = StandingOf(terms);
  int p = 2;
  bool promotions = false;
  for (int k = 0; k < n; ++k) {
    SearchMove& m = moves[k];
    const int code = b[m.from];
    int arriving = code;
    if (const int digit = PromotingDigit(code, m.to)) {
      arriving = p++ * 10 + digit;
      promotions = true;
    }
    if (p == 6) p = 2;
    m.score = arriving == code && b[m.to] == 0
                  ? QuietScore(standing, code, m.from, m.to)
                  : Score(evaluator_.AfterMove(terms, code, m.from, arriving, m.to, b[m.to]));
  }
  return promotions;
}

[[gnu::always_inline]] inline std::uint64_t AlphaBetaSearch::Play(const SearchBoard& b, const Terms& terms, std::uint64_t key, const SearchMove& m,
                                    int arriving, SearchBoard& c, Terms& childTerms) const {
  const int code = b[m.from], captured = b[m.to];
  childTerms = evaluator_.AfterMove(terms, code, m.from, arriving, m.to, captured);
  c = b;
  c[m.to] = static_cast<std::int8_t>(arriving);
  c[m.from] = 0;
  return key - SearchTable::SquareKey(m.from, code) - SearchTable::SquareKey(m.to, captured) +
         SearchTable::SquareKey(m.to, arriving);
}

void AlphaBetaSearch::Prepare(int depth) {
  best_.reset();
  nodes_ = 0;
  stack_.assign(static_cast<std::size_t>(depth + 1) * MaxNodeMoves, SearchMove{});
  rootDepth_ = depth;
  if (!exact_) {
    if (!table_) table_ = BorrowTable();
    table_->Begin();
    for (Reply& r : replies_) r = Reply{};
  }
}

// The root's moves in the order the literal walk tries them, each promotion
// with its piece: the first searched on this thread with the root window,
// the others shared among the workers. The root ends on the first move of
// the highest value, as the literal walk: that move passes the test against
// the best so far, whatever the order the workers take the moves in, and is
// then searched for its exact value.
int AlphaBetaSearch::RootInParallel(SearchBoard& b, const Terms& terms, std::uint64_t key, int depth, int side,
                                    int alpha, int beta, const BoardSets* sets) {
  SearchMove* const moves = stack_.data();
  int n = 0;
  ForEachLegalMove(b, side, settings_.enPassant, [&](int from, int to) {
    moves[n++] = {static_cast<std::int8_t>(from), static_cast<std::int8_t>(to)};
  });
  if (n == 0) return NoMoveScore(b, side, depth);
  ScoreInListOrder(b, terms, moves, n);
  SortMoves(moves, n, side == settings_.oppside);
  std::reverse(moves, moves + n);
  int q = 5;
  for (int k = 0; k < n; ++k) {
    if (PromotingDigit(b[moves[k].from], moves[k].to)) moves[k].promoteTo = static_cast<std::int8_t>(q--);
    if (q == 1) q = 5;
  }
  const int other = side == White ? Black : White;
  // The value of move k for the root side, searched by `s` in (a, b).
  auto value = [&](AlphaBetaSearch& s, int k, int a, int c) {
    const SearchMove& m = moves[k];
    const int code = b[m.from];
    const int digit = PromotingDigit(code, m.to);
    SearchBoard child;
    Terms childTerms;
    const int arriving = digit ? m.promoteTo * 10 + digit : code;
    const std::uint64_t childKey = s.Play(b, terms, key, m, arriving, child, childTerms);
    BoardSets childBits;
    if (sets) PlayOn(childBits, *sets, m, code, arriving, b[m.to], side);
    // On this thread the root's moves hold the start of the stack.
    SearchMove* const stack = s.stack_.data() + (&s == this ? n : 0);
    const int v =
        -s.Node(child, childTerms, childKey, depth - 1, other, -c, -a, stack, nullptr, sets ? &childBits : nullptr);
    return v;
  };
  // The best so far: an exact value and its move; on equal values the
  // earlier move.
  int best = value(*this, 0, alpha, beta), bestIndex = 0;
  std::mutex bestMutex;
  std::atomic<int> next{1};
  // Move k is worth knowing only above the best so far (at it, when the
  // best comes after k in the order): a null window asks, and a move that
  // passes is searched once more for its value.
  auto work = [&](AlphaBetaSearch& s) {
    for (int k; (k = next++) < n;) {
      int floor;
      {
        const std::lock_guard<std::mutex> lock(bestMutex);
        floor = bestIndex < k ? best : best - 1;
      }
      int v = value(s, k, floor, floor + 1);
      if (v <= floor) continue;
      v = value(s, k, floor, beta);
      const std::lock_guard<std::mutex> lock(bestMutex);
      if (v > best || (v == best && k < bestIndex)) {
        best = v;
        bestIndex = k;
      }
    }
  };
  std::vector<std::exception_ptr> errors(static_cast<std::size_t>(settings_.threads));
  std::vector<std::uint64_t> counts(static_cast<std::size_t>(settings_.threads), 0);
  auto worker = [&](int w) {
    try {
      AlphaBetaSearch s(settings_);
      s.exact_ = false;
      s.sets_ = sets_;
      s.Prepare(depth);
      // What the first move's search proved holds for its siblings too.
      s.table_->CopyFrom(*table_);
      work(s);
      counts[static_cast<std::size_t>(w)] = s.nodes_;
    } catch (...) {
      errors[static_cast<std::size_t>(w)] = std::current_exception();
    }
  };
  std::vector<std::thread> helpers;
  for (int w = 1; w < settings_.threads; ++w) helpers.emplace_back(worker, w);
  worker(0);
  for (std::thread& t : helpers) t.join();
  for (const std::exception_ptr& e : errors)
    if (e) std::rethrow_exception(e);
  for (std::uint64_t c : counts) nodes_ += c;
  Record(moves[bestIndex], best);
  return best;
}

int AlphaBetaSearch::NoMoveScore(const SearchBoard& b, int side, int depth) const {
  const bool known = side == settings_.myside || side == settings_.oppside;
  return known && legality::InCheck(b, side) ? -10000 - depth : 0;
}

std::optional<int> AlphaBetaSearch::TakeKing(const SearchBoard& b, int depth, int side) {
  const std::optional<SearchMove> capture = KingCapture(b, side, settings_.enPassant);
  if (!capture) return std::nullopt;
  if (depth == settings_.maxDepth) Record(*capture, KingTakenScore(depth));
  return KingTakenScore(depth);
}

void AlphaBetaSearch::Record(const SearchMove& move, int value) {
  best_ = move;
  best_->score = value;
}

LegalityTest<SearchBoard> AlphaBetaSearch::TestFor(const SearchBoard& b, int side, const KingState* king) const {
  return king ? LegalityTest<SearchBoard>(b, side, settings_.enPassant, *king)
              : LegalityTest<SearchBoard>(b, side, settings_.enPassant);
}

namespace {

// A node's moves as the move generators hand them over.
struct MoveCollector {
  SearchMove* moves;
  int n = 0;

  void operator()(int from, int to) { Add(from, to, false); }
  void operator()(int from, int to, bool trial) { Add(from, to, trial); }
  void Add(int from, int to, bool trial) {
    moves[n++] = {static_cast<std::int8_t>(from), static_cast<std::int8_t>(to),
                  static_cast<std::int8_t>(ChessPieceType::Null), trial};
  }
};

// The same from the sets of squares, whose squares are numbered a1 = 0.
struct SetsMoveCollector {
  SearchMove* moves;
  int n = 0;
  void operator()(int from, int to, int) {
    moves[n++] = {static_cast<std::int8_t>(bits::CellOf(from)), static_cast<std::int8_t>(bits::CellOf(to))};
  }
};

// The table's bounds on a position's value at `depth`: the value itself
// when they settle it for the window.
std::optional<int> Settled(const SearchTable::Entry& known, int depth, int alpha, int beta) {
  const int lower = known.lower[depth], upper = known.upper[depth];
  if (lower >= beta || lower == upper) return lower;
  if (upper <= alpha) return upper;
  return std::nullopt;
}

// The index of the move with the highest score, the first of equals.
int HighestScore(const SearchMove* moves, int n) {
  int top = 0;
  for (int k = 1; k < n; ++k)
    if (moves[k].score > moves[top].score) top = k;
  return top;
}

}  // namespace

// A move played from a node, as its child's search starts from it.
struct AlphaBetaSearch::Child {
  SearchBoard board;
  Terms terms;
  std::uint64_t key;
  const KingState* king = nullptr;  // when the parent could tell it from its move
  const BoardSets* sets = nullptr;
};

// One interior node while its moves are searched: the position, the
// window, and the best move and value so far.
struct AlphaBetaSearch::NodeState {
  SearchBoard& b;
  const Terms& terms;
  std::uint64_t key;
  int depth, side, other;
  int alpha, beta;
  bool root;
  bool reorder;  // below the root, in any order
  const LegalityTest<SearchBoard>& test;
  const BoardSets* sets;
  // Below the root the other side has just moved here, legally: its king is
  // safe now, so only this node's move can attack it.
  KingSquare otherKings;
  SearchMove* childMoves;  // where the children keep their moves
  int best = Worst;
  SearchMove bestMove{};
  int q = 5;  // the piece of the next promotion tried in the literal order
  bool first = true;
};

int AlphaBetaSearch::Node(SearchBoard& b, const Terms& terms, std::uint64_t key, int depth, int side, int alpha,
                          int beta, SearchMove* moves, const KingState* king, const BoardSets* sets) {
  ++nodes_;
  if (depth == 0) return Score(terms);
  if (settings_.cancel && settings_.cancel->load(std::memory_order_relaxed)) throw SearchCancelled{};
  if (kingsAtRisk_)
    if (const std::optional<int> won = TakeKing(b, depth, side)) return *won;
  if (depth == 1) return sets ? LastPlyBySets(b, *sets, terms, side, beta) : LastPly(b, terms, side, beta, king);

  const bool root = depth == rootDepth_;
  const bool reorder = !exact_ && !root;
  const std::uint64_t sideKey = SearchTable::WithSide(key, side);
  const SearchTable::Entry* known = reorder ? table_->Find(sideKey, b, side) : nullptr;
  if (known)
    if (const std::optional<int> settled = Settled(*known, depth, alpha, beta)) return *settled;

  // With the sets, the legal moves come as they are; but a pawn that may
  // promote needs the literal order of the moves, which the sets lack.
  const bool bySets = reorder && sets && (sets->Of(1, side) & bits::RankMask(side == White ? 7 : 2)) == 0;
  using Test = LegalityTest<SearchBoard>;
  const Test test = bySets ? Test() : sets ? Test(b, side, settings_.enPassant, KingOf(*sets, side)) : TestFor(b, side, king);
  bool promoting = false;
  const int n = bySets ? CollectBySets(*sets, side, moves) : Collect(b, test, side, reorder, moves, promoting);
  if (n == 0) return NoMoveScore(b, side, depth);

  const int other = side == White ? Black : White;
  NodeState node{.b = b,
                 .terms = terms,
                 .key = key,
                 .depth = depth,
                 .side = side,
                 .other = other,
                 .alpha = alpha,
                 .beta = beta,
                 .root = root,
                 .reorder = reorder,
                 .test = test,
                 .sets = sets,
                 .otherKings = sets ? KingSquare{} : FindKings(b, other),
                 .childMoves = moves + n};
  if (!reorder) return SearchInListOrder(node, moves, n);
  const bool promotions = promoting && ScoreInListOrder(b, terms, moves, n);
  if (promotions)
    SearchPromotionsInListOrder(node, moves, n, known);
  else
    SearchBestFirst(node, moves, n, known);
  if (node.best == Worst) return NoMoveScore(b, side, depth);  // every move was illegal
  Store(sideKey, node, alpha);
  return node.best;
}

// Flattened, so that the collector's count stays in a register.
[[gnu::flatten]] int AlphaBetaSearch::CollectBySets(const BoardSets& sets, int side, SearchMove* moves) {
  SetsMoveCollector collector{moves};
  ForEachLegalMove(sets, side, collector);
  return collector.n;
}

// The legal moves in list order. In any order a move's legality is settled
// when it is searched, so a cut-off saves the trials of the rest; but with
// a promotion among the moves, the literal order of the legal ones decides
// its piece.
int AlphaBetaSearch::Collect(SearchBoard& b, const LegalityTest<SearchBoard>& test, int side, bool reorder,
                             SearchMove* moves, bool& promoting) const {
  MoveCollector collector{moves};
  if (!reorder) {
    ForEachLegalMove(b, test, side, settings_.enPassant, collector);
    return collector.n;
  }
  ForEachCandidateMove(b, test, side, settings_.enPassant, collector);
  for (int k = 0; k < collector.n && !promoting; ++k) promoting = PromotingDigit(b[moves[k].from], moves[k].to) != 0;
  if (!promoting) return collector.n;
  int kept = 0;
  for (int k = 0; k < collector.n; ++k)
    if (Legal(b, test, moves[k].from, moves[k].to, moves[k].trial)) {
      moves[kept] = moves[k];
      moves[kept++].trial = false;
    }
  return kept;
}

// The literal walk: moves by their static scores, ascending at this side's
// nodes and descending at the other's, tried from the last. The sort puts
// last, so the loop tries first, the move with the highest score (the
// lowest at the other side's nodes); when no other move shares that score
// it is known without sorting, and a cut-off on it saves the sort.
int AlphaBetaSearch::SearchInListOrder(NodeState& node, SearchMove* moves, int n) {
  ScoreInListOrder(node.b, node.terms, moves, n);
  const bool descending = node.side == settings_.oppside;
  const int top = UniqueExtreme(moves, n, descending);
  bool cut = top >= 0 && SearchChild(node, moves[top]);
  if (!cut) {
    SortMoves(moves, n, descending);
    if (top >= 0) --n;  // tried already; the sort put it last
    while (n > 0 && !cut) cut = SearchChild(node, moves[--n]);
  }
  if (node.depth == settings_.maxDepth) Record(node.bestMove, node.best);
  return node.best;
}

// In any order and without promotions, the order does not matter for what
// the moves are: the move that settled this position before goes first,
// then the best scored, which usually cuts the node off.
void AlphaBetaSearch::SearchBestFirst(NodeState& node, SearchMove* moves, int n, const SearchTable::Entry* known) {
  if (known && known->from != 0)
    for (int k = n - 1; k >= 0; --k)
      if (moves[k].from == known->from && moves[k].to == known->to) {
        if (SearchChild(node, moves[k])) return;
        std::swap(moves[k], moves[--n]);
        break;
      }
  if (n == 0) return;
  ScoreForAnyOrder(node, moves, n);
  std::swap(moves[HighestScore(moves, n)], moves[n - 1]);
  if (SearchChild(node, moves[--n])) return;
  // Two plies left, a node not cut off by its best moves rarely is by the
  // rest, whose order then matters little: only two more picked.
  for (int picked = 0; node.depth == 2 && picked < 2 && n > 0; ++picked) {
    std::swap(moves[HighestScore(moves, n)], moves[n - 1]);
    if (SearchChild(node, moves[--n])) return;
  }
  if (node.depth > 2)
    std::sort(moves, moves + n, [](const SearchMove& a, const SearchMove& c) { return a.score < c.score; });
  while (n > 0)
    if (SearchChild(node, moves[--n])) return;
}

// Without promotions the scores only order the moves: kept with the sign
// that puts the best for the side to move highest, and only the square
// terms counted, which change the most.
void AlphaBetaSearch::ScoreForAnyOrder(const NodeState& node, SearchMove* moves, int n) const {
  const bool endGame = Evaluator::EndGame(node.terms);
  const int sign = node.side == settings_.oppside ? -1 : 1;
  for (int k = 0; k < n; ++k) {
    SearchMove& m = moves[k];
    const std::int32_t* own = evaluator_.SquareTerms(node.b[m.from], endGame);
    m.score = sign * (own[m.to] - own[m.from] - evaluator_.SquareTerms(node.b[m.to], endGame)[m.to]);
  }
}

// In any order with promotions among the moves: each promotion gets the
// piece of its place in the literal order, the k-th tried from the last
// going to queen, rook, bishop, knight, then around again; the move that
// settled this position before goes first, the rest in literal order.
void AlphaBetaSearch::SearchPromotionsInListOrder(NodeState& node, SearchMove* moves, int n,
                                                  const SearchTable::Entry* known) {
  SortMoves(moves, n, node.side == settings_.oppside);
  for (int k = n - 1; k >= 0; --k) {
    if (!PromotingDigit(node.b[moves[k].from], moves[k].to)) continue;
    moves[k].promoteTo = static_cast<std::int8_t>(node.q--);
    if (node.q == 1) node.q = 5;
  }
  int hint = -1;
  if (known && known->from != 0)
    for (int k = 0; k < n; ++k)
      if (moves[k].from == known->from && moves[k].to == known->to && moves[k].promoteTo == known->promoteTo)
        hint = k;
  if (hint >= 0) {
    if (SearchChild(node, moves[hint])) return;
    const SearchMove tried = moves[hint];
    std::copy(moves + hint + 1, moves + n, moves + hint);
    moves[--n] = tried;
  }
  while (n > 0)
    if (SearchChild(node, moves[--n])) return;
}

void AlphaBetaSearch::SortMoves(SearchMove* moves, int n, bool descending) {
  SortByScore(moves, n, descending, sortScores_.data(), sortPositions_.data(), sortCopy_.data(),
              [](const SearchMove& m) { return m.score; });
}

// The bounds this node proved on its value, and the move that settled it.
void AlphaBetaSearch::Store(std::uint64_t sideKey, const NodeState& node, int alpha) {
  SearchTable::Entry& e = table_->Claim(sideKey, node.b, node.side);
  const int depth = node.depth;
  if (node.best <= alpha) {
    e.upper[depth] = std::min(e.upper[depth], node.best);
  } else if (node.best >= node.beta) {
    e.lower[depth] = std::max(e.lower[depth], node.best);
  } else {
    e.lower[depth] = e.upper[depth] = node.best;
  }
  e.from = node.bestMove.from;
  e.to = node.bestMove.to;
  e.promoteTo = node.bestMove.promoteTo;
}

// Plays `m` on a copy and searches it; true on a cut-off. A promotion is to
// the piece its place in the literal order names (m.promoteTo, set
// beforehand when searching in another order).
bool AlphaBetaSearch::SearchChild(NodeState& node, SearchMove& m) {
  SearchBoard& b = node.b;
  if (m.trial && !Legal(b, node.test, m.from, m.to, true)) return false;
  const int code = b[m.from];
  int arriving = code;
  if (const int digit = PromotingDigit(code, m.to)) {
    if (!node.reorder) m.promoteTo = static_cast<std::int8_t>(node.q--);
    arriving = m.promoteTo * 10 + digit;
  }
  if (node.q == 1) node.q = 5;
  const int captured = b[m.to];
  Child child;
  child.key = Play(b, node.terms, node.key, m, arriving, child.board, child.terms);
  if (!exact_ && node.depth >= 3) table_->Prefetch(SearchTable::WithSide(child.key, node.other));
  node.alpha = std::max(node.alpha, node.best);
  // With the sets the child finds its checks itself. No move here takes a
  // king: a node that can take one ends before its moves.
  KingState childKing{node.otherKings};
  if (!node.sets && !node.root) {
    childKing.inCheck =
        node.otherKings.count > 0 && CheckGivenBy(child.board, node.otherKings, node.other, m.from, m.to);
    child.king = &childKing;
  }
  BoardSets childBits;
  if (node.sets) {
    PlayOn(childBits, *node.sets, m, code, arriving, captured, node.side);
    child.sets = &childBits;
  }
  const int v = ChildValue(node, child);
  node.first = false;
  if (v > node.best) {
    node.best = v;
    node.bestMove = m;
  }
  return node.best >= node.beta;
}

// The child's value for this node's side, searched in (low, high).
[[gnu::always_inline]] inline int AlphaBetaSearch::SearchAt(const NodeState& node, Child& c, int low, int high) {
  return -Node(c.board, c.terms, c.key, node.depth - 1, node.other, -high, -low, node.childMoves, c.king, c.sets);
}

// The child's value for this node's side, in the window its place calls
// for: the literal walk and the first move the whole window; later moves a
// null window first, since only a move that beats the best so far needs
// its value.
[[gnu::always_inline]] inline int AlphaBetaSearch::ChildValue(const NodeState& node, Child& c) {
  const int alpha = node.alpha, beta = node.beta;
  if (!exact_ && node.root && node.first && guessed_) {
    // The root's first move, in a window around the shallower search's
    // value, widened to the side its value falls on: one more search at
    // most, which then gives the value or a bound beyond the root window.
    int low = std::max(alpha, guess_ - Aspiration), high = std::min(beta, guess_ + Aspiration);
    for (;;) {
      const int v = SearchAt(node, c, low, high);
      if (v <= low && low > alpha) {
        high = v + 1;
        low = alpha;
      } else if (v >= high && high < beta) {
        low = v - 1;
        high = beta;
      } else {
        return v;
      }
    }
  }
  if (exact_ || node.first || alpha + 1 >= beta) return SearchAt(node, c, alpha, beta);
  int v = SearchAt(node, c, alpha, alpha + 1);
  // It beats the best so far: the value is v or more. Searched again for
  // it, first with a window just above v, widened while the value comes
  // back above it.
  for (int step = Aspiration; v > alpha && v < beta; step *= 4) {
    const int low = v - 1, high = step < beta - v ? v + step : beta;
    v = SearchAt(node, c, low, high);
    if (v < high || high == beta) break;
  }
  return v;
}

// The value at one ply left of the move of `code` from `from` to `to`,
// arriving as `arriving`, for the side that makes it.
[[gnu::always_inline]] inline int AlphaBetaSearch::LeafValue(const SearchBoard& b, const Terms& terms,
                                                             const Standing& standing, int code, int from, int to,
                                                             int arriving) const {
  const int captured = b[to];
  return -(captured == 0 && arriving == code
               ? QuietScore(standing, code, from, to)
               : Score(evaluator_.AfterMove(terms, code, from, arriving, to, captured)));
}

// Whether the reply that cut the last node of this side off is a legal move
// here; never a promotion, whose piece depends on the literal order.
bool AlphaBetaSearch::StillAMove(SearchBoard& b, const LegalityTest<SearchBoard>& test, const Reply& reply) const {
  if (reply.from == 0 || b[reply.from] != reply.code || PromotingDigit(reply.code, reply.to)) return false;
  if (!Reaches(b, reply.from, reply.to, TypeOf(reply.code), settings_.enPassant)) return false;
  return Legal(b, test, reply.from, reply.to, test.NeedsTrial(b, reply.code, reply.from / 10, reply.from % 10));
}

// One ply left: the children are scored statically, in reverse list order.
// The moves are generated in that order too, squares from h8 back to a1 and
// each piece's targets from its last, so a cut-off also saves generating
// and testing the rest. A move that captures and promotes nothing is scored
// from this node's score, and tested for legality only when it would be
// the best so far: skipping it otherwise changes nothing, as a best move
// was found before it.
int AlphaBetaSearch::LastPly(SearchBoard& b, const Terms& terms, int side, int beta, const KingState* king) {
  const LegalityTest<SearchBoard> test = TestFor(b, side, king);
  const Standing standing = StandingOf(terms);
  PieceTargets t;
  int best = Worst;
  SearchMove bestMove;
  int q = 5;
  // In any order: the reply that cut the last node of this side off often
  // refutes this one too. Tried when it is still a move here (promotions
  // never, whose piece depends on the literal order).
  Reply& reply = replies_[static_cast<unsigned>(side) % 10];
  if (!exact_ && StillAMove(b, test, reply)) {
    ++nodes_;
    best = LeafValue(b, terms, standing, reply.code, reply.from, reply.to, reply.code);
    if (best >= beta) return best;
  }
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
        int v;
        std::int8_t promoteTo = static_cast<std::int8_t>(ChessPieceType::Null);
        if (const int digit = PromotingDigit(code, to)) {
          if (!Legal(b, test, from, to, trial)) continue;
          promoteTo = static_cast<std::int8_t>(q);
          const int arriving = q-- * 10 + digit;
          if (q == 1) q = 5;
          v = LeafValue(b, terms, standing, code, from, to, arriving);
        } else if (b[to] != 0) {
          if (!Legal(b, test, from, to, trial)) continue;
          v = LeafValue(b, terms, standing, code, from, to, code);
        } else {
          v = -QuietScore(standing, code, from, to);
          if (v <= best || !Legal(b, test, from, to, trial)) {
            ++nodes_;
            continue;
          }
        }
        ++nodes_;
        if (v > best) {
          best = v;
          bestMove = {static_cast<std::int8_t>(from), static_cast<std::int8_t>(to), promoteTo, 0};
        }
        if (best >= beta) {
          if (settings_.maxDepth == 1) Record(bestMove, best);
          if (!exact_) reply = {static_cast<std::int8_t>(from), static_cast<std::int8_t>(to), static_cast<std::int8_t>(code)};
          return best;
        }
      }
    }
  }
  if (best == Worst) return NoMoveScore(b, side, 1);
  if (settings_.maxDepth == 1) Record(bestMove, best);
  return best;
}

// One ply left, with the sets: every legal move without a trial, in any
// order (the stored reply, then captures and promotions, each promotion as
// each of its four pieces as the literal walk at one ply left tries them,
// then the quiet moves, of which only each piece's best needs a score).
int AlphaBetaSearch::LastPlyBySets(const SearchBoard& b, const BoardSets& sets, const Terms& terms, int side,
                                   int beta) {
  using namespace bits;
  const Standing standing = StandingOf(terms);
  int best = Worst;
  Reply& reply = replies_[static_cast<unsigned>(side) % 10];
  if (reply.from != 0 && b[reply.from] == reply.code && !PromotingDigit(reply.code, reply.to) &&
      IsLegalMove(sets, side, TypeOf(reply.code), SquareOfCell(reply.from), SquareOfCell(reply.to))) {
    ++nodes_;
    best = LeafValue(b, terms, standing, reply.code, reply.from, reply.to, reply.code);
    if (best >= beta) return best;
  }
  const MoveLimits limits = LimitsOf(sets, side);
  const Bitboard last = PromotionRank(side);
  struct Piece {
    int square;
    Bitboard quiet;
  };
  Piece pieces[64];
  int count = 0;
  for (Bitboard own = limits.own; own != 0; own &= own - 1) {
    const int s = Lowest(own), from = CellOf(s), code = b[from];
    const Bitboard targets = LegalTargets(sets, limits, TypeOf(code), s);
    const Bitboard loud = targets & (limits.enemy | (TypeOf(code) == 1 ? last : 0));
    pieces[count++] = {s, targets & ~loud};
    for (Bitboard t = loud; t != 0; t &= t - 1) {
      const int to = CellOf(Lowest(t));
      if (TypeOf(code) == 1 && (t & -t & last)) {
        for (int piece = 5; piece >= 2; --piece) {
          ++nodes_;
          best = std::max(best, LeafValue(b, terms, standing, code, from, to, piece * 10 + side));
          if (best >= beta) return best;
        }
        continue;
      }
      ++nodes_;
      best = std::max(best, LeafValue(b, terms, standing, code, from, to, code));
      if (best >= beta) {
        reply = {static_cast<std::int8_t>(from), static_cast<std::int8_t>(to), static_cast<std::int8_t>(code)};
        return best;
      }
    }
  }
  for (int p = 0; p < count; ++p) {
    Bitboard quiet = pieces[p].quiet;
    if (quiet == 0) continue;
    nodes_ += static_cast<std::uint64_t>(Count(quiet));
    const int from = CellOf(pieces[p].square), code = b[from];
    // The lowest square term after the move is the best for the mover.
    const std::int32_t* squareTerms = evaluator_.SquareTerms(code, standing.endGame);
    int to = CellOf(Lowest(quiet));
    for (quiet &= quiet - 1; quiet != 0; quiet &= quiet - 1) {
      const int t = CellOf(Lowest(quiet));
      if (squareTerms[t] < squareTerms[to]) to = t;
    }
    const int v = -QuietScore(standing, code, from, to);
    if (v > best) best = v;
    if (best >= beta) {
      reply = {static_cast<std::int8_t>(from), static_cast<std::int8_t>(to), static_cast<std::int8_t>(code)};
      return best;
    }
  }
  if (best == Worst) return NoMoveScore(b, side, 1);
  return best;
}

}  // namespace Chess_Usercontrol
