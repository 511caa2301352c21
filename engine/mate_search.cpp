#include "engine/mate_search.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "engine/search.h"
#include "engine/split_mix.h"
#include "rules/attacks.h"
#include "rules/cls_move.h"
#include "rules/legality.h"
#include "rules/targets.h"

namespace Chess_Usercontrol {

namespace {

// Every piece a pawn may become, queen first so that the search tries it
// first. The game's computer only ever takes a queen, so letting side 2
// choose too can only make a defence last longer: a mate found here holds
// in the game.
constexpr ChessPieceType Promotions[] = {ChessPieceType::Queen, ChessPieceType::Knight, ChessPieceType::Rook,
                                         ChessPieceType::Bishop};

// No position has more legal moves than this, promotions expanded.
constexpr int MaxMoves = 320;
constexpr int MaxPly = 64;
constexpr std::int8_t Unknown = 127;

constexpr int Value(std::int32_t code) {
  constexpr int values[] = {0, 1, 3, 3, 5, 9, 0, 0};
  return code > 0 ? values[TypeOf(code) & 7] : 0;
}

struct Keys {
  std::uint64_t piece[100][70];
  std::uint64_t toMove[3];
};

const Keys& ZobristKeys() {
  static const Keys keys = [] {
    Keys k{};
    SplitMix random(0x5EEDull);
    auto next = [&random] { return random.Next(); };
    for (auto& cell : k.piece)
      for (auto& code : cell) code = next();
    for (auto& side : k.toMove) side = next();
    return k;
  }();
  return keys;
}

// The board array as the search reads it: the same cells, read without the
// range test, which the frame makes needless (rays stop on it, jumps and
// steps test their squares).
struct SearchBoard {
  std::array<std::int32_t, 100> cells;
  std::int32_t at(int x, int y) const { return cells[static_cast<std::size_t>(10 * x + y)]; }
  std::int32_t& at(int x, int y) { return cells[static_cast<std::size_t>(10 * x + y)]; }
  std::int32_t operator()(int x, int y) const { return at(x, y); }
};

// A board that is changed in place by the search, with its hash and the
// squares of both kings.
struct Node {
  SearchBoard board;
  std::uint64_t hash = 0;
  int kingX[3] = {}, kingY[3] = {};

  explicit Node(const BoardState& b) : board{b.cells} {
    const Keys& keys = ZobristKeys();
    for (int x = 1; x <= 8; ++x)
      for (int y = 1; y <= 8; ++y)
        if (const std::int32_t v = board.at(x, y); v > 0 && v < 70) hash ^= keys.piece[10 * x + y][v];
    for (ChessSide side : {Black, White}) legality::FindKing(board, side, kingX[side], kingY[side]);
  }

  // The rules' check test: a side without a king is never in check.
  bool InCheck(ChessSide side) const {
    return kingX[side] != 0 && attacks::KingAttacked(board, kingX[side], kingY[side], side);
  }
};

struct Undo {
  std::int32_t moved, captured;
};

constexpr bool OnQueenLine(int x1, int y1, int x2, int y2) {
  const int dx = x1 - x2, dy = y1 - y2;
  return dx == 0 || dy == 0 || dx == dy || dx == -dy;
}
constexpr bool KnightApart(int x1, int y1, int x2, int y2) {
  const int dx = (x1 - x2) * (x1 - x2), dy = (y1 - y2) * (y1 - y2);
  return dx + dy == 5;
}

// Whether a move can attack the king on (kx, ky) at all: the moved piece
// lands on a line or a knight's jump from it, or leaves a line from it open.
constexpr bool MayCheck(const MateMove& m, int kx, int ky) {
  return OnQueenLine(m.toX, m.toY, kx, ky) || KnightApart(m.toX, m.toY, kx, ky) ||
         OnQueenLine(m.fromX, m.fromY, kx, ky);
}

void Make(Node& n, const MateMove& m, Undo& u) {
  const Keys& keys = ZobristKeys();
  std::int32_t& from = n.board.at(m.fromX, m.fromY);
  std::int32_t& to = n.board.at(m.toX, m.toY);
  u = {from, to};
  const std::int32_t placed = m.promoteTo == ChessPieceType::Null ? from : PieceCode(m.promoteTo, SideOf(from));
  n.hash ^= keys.piece[10 * m.fromX + m.fromY][from] ^ keys.piece[10 * m.toX + m.toY][placed];
  if (to > 0) n.hash ^= keys.piece[10 * m.toX + m.toY][to];
  to = placed;
  from = 0;
  if (TypeOf(placed) == 6) {
    n.kingX[SideOf(placed)] = m.toX;
    n.kingY[SideOf(placed)] = m.toY;
  }
}

void Unmake(Node& n, const MateMove& m, const Undo& u) {
  const Keys& keys = ZobristKeys();
  std::int32_t& to = n.board.at(m.toX, m.toY);
  n.hash ^= keys.piece[10 * m.fromX + m.fromY][u.moved] ^ keys.piece[10 * m.toX + m.toY][to];
  if (u.captured > 0) n.hash ^= keys.piece[10 * m.toX + m.toY][u.captured];
  to = u.captured;
  n.board.at(m.fromX, m.fromY) = u.moved;
  if (TypeOf(u.moved) == 6) {
    n.kingX[SideOf(u.moved)] = m.fromX;
    n.kingY[SideOf(u.moved)] = m.fromY;
  }
}

// The legal moves of `side` in the rules' order, each given to `emit` until
// it returns false; the four listings of a promotion square become one move
// per piece. The trial is the rules' own (legality::LegalTargets: the piece
// displaced, then the king-attack test), with the king's square kept by the
// node instead of looked up for every piece. Without `Legal` the trial is
// left out and every pseudo-legal move is given.
template <bool Legal = true, class Emit>
bool ForEachMove(Node& n, ChessSide side, Emit&& emit) {
  SearchBoard& board = n.board;
  const int lastRank = side == White ? 8 : 1;
  const int kx = n.kingX[side], ky = n.kingY[side];
  // Out of check, a piece off every line through its own king can go
  // anywhere: taking it away opens no line to the king, and putting it down
  // only blocks one. The trial would find the king safe every time.
  const bool inCheck = Legal && n.InCheck(side);
  for (int y = 1; y <= 8; ++y) {
    for (int x = 1; x <= 8; ++x) {
      const std::int32_t origin = board.at(x, y);
      if (origin <= 0 || SideOf(origin) != side) continue;
      const auto type = static_cast<ChessPieceType>(TypeOf(origin));
      std::int8_t pseudo[legality::MaxTargets][2];
      int count = 0;
      targets::ForType(board, x, y, type, BoardPoint{}, [&](int tx, int ty) {
        if (count == legality::MaxTargets) throw std::out_of_range("more targets than a framed board allows");
        pseudo[count][0] = static_cast<std::int8_t>(tx);
        pseudo[count++][1] = static_cast<std::int8_t>(ty);
      });
      const bool king = type == ChessPieceType::King;
      int lastX = 0;
      for (int i = 0; i < count; ++i) {
        const int tx = pseudo[i][0], ty = pseudo[i][1];
        const bool promotes = type == ChessPieceType::Pawn && ty == lastRank;
        if (promotes && tx == lastX) continue;  // the same promotion square listed again
        if (Legal && (king || inCheck || (kx != 0 && OnQueenLine(x, y, kx, ky)))) {
          std::int32_t& target = board.at(tx, ty);
          const std::int32_t captured = target;
          board.at(x, y) = 0;
          target = origin;
          const bool safe = king ? !attacks::KingAttacked(board, tx, ty, side)
                                 : kx == 0 || !attacks::KingAttacked(board, kx, ky, side);
          target = captured;
          board.at(x, y) = origin;
          if (!safe) continue;
        }
        const MateMove m{static_cast<std::int8_t>(x), static_cast<std::int8_t>(y), pseudo[i][0], pseudo[i][1],
                         ChessPieceType::Null};
        if (promotes) {
          lastX = tx;
          for (ChessPieceType p : Promotions) {
            MateMove promotion = m;
            promotion.promoteTo = p;
            if (!emit(promotion)) return false;
          }
        } else if (!emit(m)) {
          return false;
        }
      }
    }
  }
  return true;
}

int Generate(Node& n, ChessSide side, MateMove* out) {
  int count = 0;
  ForEachMove(n, side, [&](const MateMove& m) {
    out[count++] = m;
    return true;
  });
  return count;
}

bool HasLegalMove(Node& n, ChessSide side) {
  return !ForEachMove(n, side, [](const MateMove&) { return false; });
}

struct Entry {
  std::uint64_t key = 0;
  std::int8_t winAt = Unknown;  // mate known within this many attacker moves
  std::int8_t failAt = 0;       // known: no mate within this many
  MateMove best;
};

// What follows a move of the attacker, seen from the defender's side.
enum class Defence { Mated, Loses, Survives };

}  // namespace

std::string MateMove::Text() const {
  clsMove move({fromX, fromY}, {toX, toY});
  move.PromoteTo = promoteTo;
  std::string text = move.ToString();
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<MateMove> LegalMoves(const BoardState& board, ChessSide side) {
  Node n(board);
  std::array<MateMove, MaxMoves> moves;
  const int count = Generate(n, side, moves.data());
  return {moves.begin(), moves.begin() + count};
}

BoardState Apply(const BoardState& board, const MateMove& move) {
  Node n(board);
  Undo u;
  Make(n, move, u);
  BoardState after;
  after.cells = n.board.cells;
  return after;
}

struct MateSearch::Impl {
  std::vector<Entry> table;
  std::uint64_t mask;
  ChessSide attacker = Black, defender = White;
  MateMove killers[MaxPly][2];
  std::uint64_t* nodes = nullptr;
  const std::uint64_t* limit = nullptr;
  const std::atomic<bool>* const* cancel = nullptr;

  explicit Impl(int bits) : table(std::size_t{1} << bits), mask((std::uint64_t{1} << bits) - 1) {}

  std::uint64_t Key(const Node& n, ChessSide toMove) const {
    return n.hash ^ ZobristKeys().toMove[toMove] ^ (attacker == Black ? 0 : 0x5555555555555555ull);
  }
  Entry* Probe(std::uint64_t key) {
    Entry& e = table[key & mask];
    return e.key == key ? &e : nullptr;
  }
  void Store(std::uint64_t key, bool win, int depth, const MateMove& best) {
    Entry& e = table[key & mask];
    if (e.key != key) e = Entry{key, Unknown, 0, {}};
    if (win) {
      e.winAt = static_cast<std::int8_t>(std::min<int>(e.winAt, depth));
      e.best = best;
    } else {
      e.failAt = static_cast<std::int8_t>(std::max<int>(e.failAt, depth));
      if (best.fromX != 0) e.best = best;
    }
  }

  // Counts a node; a result stored before the limit is a finished one.
  void Visit() {
    if (++*nodes > *limit) throw NodeLimitReached("the search reached its node limit");
    if (*cancel && (*nodes & 1023) == 0 && (*cancel)->load(std::memory_order_relaxed)) throw SearchCancelled{};
  }

  void Prepare(ChessSide attackerSide) {
    attacker = attackerSide;
    defender = Opponent(attackerSide);
    for (auto& k : killers) k[0] = k[1] = MateMove{};
  }

  void Killer(int ply, const MateMove& m) {
    if (ply >= MaxPly || killers[ply][0] == m) return;
    killers[ply][1] = killers[ply][0];
    killers[ply][0] = m;
  }

  int Bonus(int ply, const MateMove& m, const MateMove& hashMove) const {
    if (m == hashMove) return 1 << 20;
    if (ply < MaxPly && m == killers[ply][0]) return 1 << 14;
    if (ply < MaxPly && m == killers[ply][1]) return 1 << 13;
    return 0;
  }

  static void SortByScore(MateMove* moves, int* scores, int count) {
    for (int i = 1; i < count; ++i) {
      const MateMove m = moves[i];
      const int s = scores[i];
      int j = i;
      for (; j > 0 && scores[j - 1] < s; --j) {
        moves[j] = moves[j - 1];
        scores[j] = scores[j - 1];
      }
      moves[j] = m;
      scores[j] = s;
    }
  }

  // Only a check can mate at once, so each move is first tried for check
  // and only then for the safety of the own king.
  bool MateAtOnce(Node& n, std::uint64_t key) {
    MateMove mate;
    const bool found = !ForEachMove<false>(n, attacker, [&](const MateMove& m) {
      if (!MayCheck(m, n.kingX[defender], n.kingY[defender])) return true;
      Undo u;
      Make(n, m, u);
      const bool mates = n.InCheck(defender) && !n.InCheck(attacker) && !HasLegalMove(n, defender);
      Unmake(n, m, u);
      if (mates) mate = m;
      return !mates;
    });
    Store(key, found, 1, mate);
    return found;
  }

  // The attacker to move mates within `depth` (at least 1) moves.
  bool AttackerWins(Node& n, int depth, int ply) {
    Visit();
    const std::uint64_t key = Key(n, attacker);
    MateMove hashMove;
    if (const Entry* e = Probe(key)) {
      if (e->winAt <= depth) return true;
      if (e->failAt >= depth) return false;
      hashMove = e->best;
    }
    if (depth == 1) return MateAtOnce(n, key);
    MateMove moves[MaxMoves];
    int scores[MaxMoves];
    const int count = Generate(n, attacker, moves);
    for (int i = 0; i < count; ++i) {
      Undo u;
      Make(n, moves[i], u);
      const bool check = MayCheck(moves[i], n.kingX[defender], n.kingY[defender]) && n.InCheck(defender);
      Unmake(n, moves[i], u);
      scores[i] = Bonus(ply, moves[i], hashMove) + (check ? 1 << 12 : 0) + 64 * Value(u.captured) +
                  (moves[i].promoteTo == ChessPieceType::Queen ? 256 : 0);
    }
    SortByScore(moves, scores, count);
    for (int i = 0; i < count; ++i) {
      Undo u;
      Make(n, moves[i], u);
      const Defence d = Defend(n, depth - 1, ply + 1);
      Unmake(n, moves[i], u);
      if (d != Defence::Survives) {
        Store(key, true, depth, moves[i]);
        Killer(ply, moves[i]);
        return true;
      }
    }
    Store(key, false, depth, MateMove{});
    return false;
  }

  // The defender to move after an attacker move, `depth` attacker moves left.
  Defence Defend(Node& n, int depth, int ply) {
    if (depth == 0) {
      if (HasLegalMove(n, defender)) return Defence::Survives;
      return n.InCheck(defender) ? Defence::Mated : Defence::Survives;
    }
    Visit();
    const std::uint64_t key = Key(n, defender);
    MateMove hashMove;
    if (const Entry* e = Probe(key)) {
      if (e->winAt <= depth) return Defence::Loses;
      if (e->failAt >= depth) return Defence::Survives;
      hashMove = e->best;
    }
    MateMove moves[MaxMoves];
    int scores[MaxMoves];
    const int count = Generate(n, defender, moves);
    if (count == 0) return n.InCheck(defender) ? Defence::Mated : Defence::Survives;
    for (int i = 0; i < count; ++i) {
      const MateMove& m = moves[i];
      const bool kingMove = TypeOf(n.board.at(m.fromX, m.fromY)) == 6;
      scores[i] = Bonus(ply, m, hashMove) + 64 * Value(n.board.at(m.toX, m.toY)) + (kingMove ? 32 : 0);
    }
    SortByScore(moves, scores, count);
    for (int i = 0; i < count; ++i) {
      Undo u;
      Make(n, moves[i], u);
      const bool mated = AttackerWins(n, depth, ply + 1);
      Unmake(n, moves[i], u);
      if (!mated) {
        Store(key, false, depth, moves[i]);
        Killer(ply, moves[i]);
        return Defence::Survives;
      }
    }
    Store(key, true, depth, MateMove{});
    return Defence::Loses;
  }

  // The fewest attacker moves within which every defence is mated.
  int DefenderToMove(Node& n, int maxMoves) {
    if (!HasLegalMove(n, defender)) return 0;
    for (int d = 1; d <= maxMoves; ++d)
      if (Defend(n, d, 0) != Defence::Survives) return d;
    return 0;
  }

  int AttackerToMove(Node& n, int maxMoves) {
    for (int d = 1; d <= maxMoves; ++d)
      if (AttackerWins(n, d, 0)) return d;
    return 0;
  }
};

MateSearch::MateSearch(int hashBits) : impl_(std::make_unique<Impl>(hashBits)) {
  impl_->nodes = &nodes_;
  impl_->limit = &limit_;
  impl_->cancel = &cancel_;
}
MateSearch::~MateSearch() = default;

int MateSearch::MateWithAttackerToMove(const BoardState& board, ChessSide attacker, int maxMoves) {
  impl_->Prepare(attacker);
  Node n(board);
  return impl_->AttackerToMove(n, maxMoves);
}

int MateSearch::MateWithDefenderToMove(const BoardState& board, ChessSide attacker, int maxMoves) {
  impl_->Prepare(attacker);
  Node n(board);
  return impl_->DefenderToMove(n, maxMoves);
}

std::vector<MateMove> MateSearch::WinningMoves(const BoardState& board, ChessSide attacker, int moves) {
  impl_->Prepare(attacker);
  std::vector<MateMove> winning;
  if (moves < 1) return winning;
  Node n(board);
  for (const MateMove& m : LegalMoves(board, attacker)) {
    Undo u;
    Make(n, m, u);
    if (impl_->Defend(n, moves - 1, 1) != Defence::Survives) winning.push_back(m);
    Unmake(n, m, u);
  }
  return winning;
}

std::optional<MateMove> MateSearch::ShortestMateMove(const BoardState& board, ChessSide attacker, int moves) {
  impl_->Prepare(attacker);
  Node n(board);
  const int needed = impl_->AttackerToMove(n, moves);
  if (needed == 0) return std::nullopt;
  // The table's move at the root is almost always the one; the others are
  // tried in case another position took its place.
  std::vector<MateMove> tries;
  if (const Entry* e = impl_->Probe(impl_->Key(n, attacker)); e && e->winAt <= needed) tries.push_back(e->best);
  for (const MateMove& m : LegalMoves(board, attacker)) tries.push_back(m);
  for (const MateMove& m : tries) {
    if (m.fromX == 0) continue;
    Undo u;
    Make(n, m, u);
    const bool mates = impl_->Defend(n, needed - 1, 1) != Defence::Survives;
    Unmake(n, m, u);
    if (mates) return m;
  }
  return std::nullopt;
}

bool MateSearch::StubbornDefence(const BoardState& board, ChessSide attacker, int moves, MateMove& defence,
                                 int& lasts) {
  impl_->Prepare(attacker);
  const std::vector<MateMove> defences = LegalMoves(board, Opponent(attacker));
  if (defences.empty()) return false;
  Node n(board);
  lasts = -1;
  for (const MateMove& m : defences) {
    Undo u;
    Make(n, m, u);
    const int needed = impl_->AttackerToMove(n, moves);
    Unmake(n, m, u);
    const int rank = needed == 0 ? moves + 1 : needed;  // a defence that survives beats any other
    if (rank > lasts) {
      lasts = rank;
      defence = m;
    }
  }
  if (lasts > moves) lasts = 0;
  return true;
}

}  // namespace Chess_Usercontrol
