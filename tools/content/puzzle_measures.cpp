/*
 * Measures how a puzzle plays and compares puzzles with each other. MeasurePuzzle judges the board
 * first, then lets Measure follow the winning line once with the player to move and once after the
 * computer's opening defence, filling one OrientationMeasures for each. One MateSearch serves the
 * judging and both lines, so its table and node count are shared, and the order of these steps
 * affects the work figure. The remaining functions are independent helpers for comparing boards
 * and for checking how well a list of values rises.
 */
#include "tools/content/puzzle_measures.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "rules/legality.h"

namespace chess_content {

using namespace Chess_Usercontrol;

namespace {

// A fresh table of this size for every puzzle keeps each number a function
// of the board alone.
constexpr int MeasureHashBits = 18;

int MaterialValue(std::int32_t code) {
  // Indexed by piece type, so the order must follow ChessPieceType. Index 0 is no piece, and the
  // king at the end counts 0.
  constexpr int values[] = {0, 1, 3, 3, 5, 9, 0};
  return values[TypeOf(code)];
}

bool Holds(const BoardState& board, int x, int y, ChessSide side) {
  const std::int32_t v = board.at(x, y);
  // The test for v > 0 keeps empty squares from being asked for their side.
  return v > 0 && SideOf(v) == side;
}

// What the mate itself shows: `board` after side 1's mating move `m`.
void MateThemes(const BoardState& board, const MateMove& m, std::vector<std::string>& themes) {
  int kx = 0, ky = 0;
  legality::FindKing(board, White, kx, ky);
  // Read from the target square after the move, so the piece standing there now counts, not the
  // one that set out.
  const int mover = TypeOf(board.at(m.toX, m.toY));
  bool boxedIn = true, backRowBlocked = true;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      const int x = kx + dx, y = ky + dy;
      // Neighbours beyond the edge are passed over and so count as blocked: a king in a corner
      // needs just three of its own pieces around it to be boxed in.
      if ((dx == 0 && dy == 0) || x < 1 || x > 8 || y < 1 || y > 8) continue;
      if (!Holds(board, x, y, White)) {
        boxedIn = false;
        // dy == 1 is the rank in front of side 2's king, whose pawns move up the board. One square
        // there without a side 2 piece rules out the back-rank theme.
        if (dy == 1) backRowBlocked = false;
      }
    }
  if (mover == static_cast<int>(ChessPieceType::Knight) && boxedIn) themes.push_back("smothered");
  // Side 2 starts on rank 1: its king mated there along the rank, its own
  // pieces in the way forward.
  const bool heavy =
      mover == static_cast<int>(ChessPieceType::Rook) || mover == static_cast<int>(ChessPieceType::Queen);
  if (ky == 1 && heavy && m.toY == 1 && backRowBlocked) themes.push_back("back-rank");
  if (ky >= 4) themes.push_back("king-hunt");
}

// Side 2 may take side 1's queen with a piece other than its queen (its king
// only when the queen stands unguarded): the queen is offered, not traded.
bool QueenOffered(const BoardState& board) {
  const std::int32_t queen = PieceCode(ChessPieceType::Queen, Black);
  for (const MateMove& d : LegalMoves(board, White))
    if (board.at(d.toX, d.toY) == queen && board.at(d.fromX, d.fromY) != PieceCode(ChessPieceType::Queen, White))
      return true;
  return false;
}

void MeasureMaterial(const BoardState& board, OrientationMeasures& o) {
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y)
      if (const std::int32_t v = board.at(x, y); v > 0) {
        // Adds to the lead, which must start at 0. A queen and rook against a rook and pawn give
        // 14 - 6 = 8.
        o.materialLead += SideOf(v) == Black ? MaterialValue(v) : -MaterialValue(v);
        const int type = TypeOf(v);
        if (SideOf(v) == White &&
            (type == static_cast<int>(ChessPieceType::Queen) || type == static_cast<int>(ChessPieceType::Rook)))
          o.side2HasQueenOrRook = true;
      }
}

// Follows the winning line from `board` with side 1 to move and `moves` to
// mate: its first right move each time, side 2's most stubborn defence
// between them. Each defence leaves exactly the moves left, so the count at
// every turn is of the moves that mate as soon as possible.
void FollowLine(MateSearch& search, BoardState board, int moves, OrientationMeasures& o) {
  o.moves = moves;
  MeasureMaterial(board, o);
  std::vector<std::string> themes, mate;
  bool sacrifice = false, promotion = false;
  // The loop has no step of its own: `left` takes the count the defence lasts. With three moves to
  // mate, the key is played, the defence is asked to hold against two, and the next turn starts
  // with left = 2, so a full line records three entries.
  for (int left = moves; left >= 1;) {
    const std::vector<MateMove> right = search.WinningMoves(board, Black, left);
    if (right.empty()) break;
    const MateMove& m = right.front();
    // No entry in rightMoves yet means this is the first turn. The test must come before Apply, as
    // it needs the board before the move.
    if (o.rightMoves.empty()) o.quietKey = !IsCheckOrCapture(board, Black, m);
    o.rightMoves.push_back(static_cast<int>(right.size()));
    if (m.promoteTo != ChessPieceType::Null) promotion = true;
    board = Apply(board, m);
    // The last move mates, so the themes of the mate are read here and no defence is sought.
    if (left == 1) {
      MateThemes(board, m, mate);
      break;
    }
    // Asked after the mating break, so a queen that gives mate isn't taken for an offered one.
    if (QueenOffered(board)) sacrifice = true;
    MateMove defence;
    int lasts = 0;
    if (!search.StubbornDefence(board, Black, left - 1, defence, lasts) || lasts == 0) break;
    board = Apply(board, defence);
    left = lasts;
  }
  if (o.quietKey) themes.push_back("quiet");
  if (sacrifice) themes.push_back("queen-sacrifice");
  if (promotion) themes.push_back("promotion");
  // The mate themes are kept apart until now so that they follow those of the whole line in a
  // fixed order.
  themes.insert(themes.end(), mate.begin(), mate.end());
  for (const std::string& t : themes) o.themes += (o.themes.empty() ? "" : ",") + t;
  if (o.themes.empty()) o.themes = "direct";
}

void Measure(MateSearch& search, const BoardState& board, PuzzleMeasures& p) {
  FollowLine(search, board, p.verdict.playerFirst, p.playerFirst);
  int lasts = 0;
  // The defence is stored in p as well as played, and its `lasts` becomes the move count of the
  // second line. Without a defence, computerFirst keeps its defaults.
  if (search.StubbornDefence(board, Black, p.verdict.computerFirst, p.defence, lasts))
    FollowLine(search, Apply(board, p.defence), lasts, p.computerFirst);
  // Scales the work to 0 ... 1 by powers of ten: 1,000 nodes give 3 / 6 = 0.5, and a million or
  // more give 1. The floor of 1 keeps the logarithm defined when no node was counted.
  const double work = std::min(1.0, std::log10(static_cast<double>(std::max<std::uint64_t>(p.work, 1))) / 6.0);
  // A quiet puzzle of three moves with 1,000 nodes scores 30 + 4 + 3 = 37. The work term is the
  // same both ways, so the two scores differ by move count and quiet key alone.
  for (OrientationMeasures* o : {&p.playerFirst, &p.computerFirst})
    o->difficulty = 10.0 * o->moves + (o->quietKey ? 4.0 : 0.0) + 6.0 * work;
  p.difficulty = (p.playerFirst.difficulty + p.computerFirst.difficulty) / 2;
}

}  // namespace

PuzzleMeasures MeasurePuzzle(const BoardState& board) {
  MateSearch search(MeasureHashBits);
  PuzzleMeasures p;
  p.verdict = JudgePuzzle(search, board);
  // Taken before the measuring starts, since the same search goes on counting; later, the figure
  // would include the nodes of FollowLine.
  p.work = search.Nodes();
  if (!p.verdict.problem.empty()) return p;
  // Measuring gets a limit of its own after the judging, and going past it throws
  // NodeLimitReached.
  search.LimitNodes(ProofBudget);
  try {
    Measure(search, board, p);
  } catch (const NodeLimitReached&) {
    // The exception may leave p half filled. The verdict is saved and everything else reset, the
    // work included, so a caller sees either full measures or a problem text.
    const PuzzleVerdict verdict = p.verdict;
    p = PuzzleMeasures{};
    p.verdict = verdict;
    p.verdict.problem = "not measured within " + std::to_string(ProofBudget) + " more search nodes";
  }
  return p;
}

std::string RightMoves(const OrientationMeasures& o) {
  std::string text;
  for (int n : o.rightMoves) {
    if (!text.empty()) text += '-';
    text += std::to_string(n);
  }
  return text;
}

bool IsCheckOrCapture(const BoardState& board, ChessSide side, const MateMove& move) {
  if (board.at(move.toX, move.toY) > 0) return true;
  // The move is tried on the board that Apply returns, and the check is looked for on the other
  // side's king.
  return legality::InCheck(Apply(board, move), Opponent(side));
}

double Overlap(const BoardState& a, const BoardState& b) {
  int occupiedA = 0, occupiedB = 0, same = 0, sameMirrored = 0;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y) {
      const std::int32_t v = a.at(x, y);
      occupiedA += v > 0;
      occupiedB += b.at(x, y) > 0;
      same += v > 0 && b.at(x, y) == v;
      // File 1 is compared with file 8, 2 with 7 and so on. Plain and mirrored matches are counted
      // apart, so the result comes from one whole orientation, never a mix of both.
      sameMirrored += v > 0 && b.at(9 - x, y) == v;
    }
  const int fewer = std::min(occupiedA, occupiedB);
  // With 4 pieces on one board, 5 on the other and 3 matching, the overlap is 3 / 4 = 0.75. Two
  // boards with no pieces to compare give 0 instead of a division by zero.
  return fewer == 0 ? 0.0 : static_cast<double>(std::max(same, sameMirrored)) / fewer;
}

BoardState SwapSides(const BoardState& board) {
  BoardState swapped = board;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y) {
      // Ranks are reversed and files kept: a White pawn on rank 2 becomes a Black pawn on rank 7,
      // the starting rank of its new side.
      const std::int32_t v = board.at(x, 9 - y);
      swapped.at(x, y) =
          v > 0 ? PieceCode(static_cast<ChessPieceType>(TypeOf(v)), Opponent(static_cast<ChessSide>(SideOf(v)))) : v;
    }
  return swapped;
}

// Sorts indices instead of values, so each rank can be written back to its value's place. For {5,
// 2, 5} the order is 1, 0, 2; the value 2 gets rank 0 and both fives share (1 + 2) / 2 = 1.5.
std::vector<double> Ranks(const std::vector<double>& values) {
  const std::size_t n = values.size();
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) { return values[i] < values[j]; });
  std::vector<double> rank(n);
  for (std::size_t i = 0; i < n;) {
    // i and j bound a run of equal values in sorted order; the next run starts after j, so each
    // index gets its rank once.
    std::size_t j = i;
    while (j + 1 < n && values[order[j + 1]] == values[order[i]]) ++j;
    for (std::size_t k = i; k <= j; ++k) rank[order[k]] = (static_cast<double>(i + j)) / 2.0;
    i = j + 1;
  }
  return rank;
}

double RankCorrelationWithOrder(const std::vector<double>& values) {
  const std::size_t n = values.size();
  // Fewer than two values can't be out of order, and stopping here also keeps n - 1 from wrapping
  // around when n is 0.
  if (n < 2) return 1.0;
  const std::vector<double> rank = Ranks(values);
  // Pearson's correlation of the ranks with the positions 0 ... n - 1.
  const double mean = static_cast<double>(n - 1) / 2.0;
  double covariance = 0, spreadRank = 0, spreadIndex = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // The same mean serves both sides, because sharing ranks among ties leaves their sum
    // unchanged.
    const double di = static_cast<double>(i) - mean, dr = rank[i] - mean;
    covariance += di * dr;
    spreadIndex += di * di;
    spreadRank += dr * dr;
  }
  // When all values are equal the ranks have no spread, and 0 is returned instead of dividing by
  // zero. For {2, 5, 5} the ranks are 0, 1.5, 1.5, giving 1.5 / sqrt(2 * 1.5), about 0.87.
  return spreadRank == 0 ? 0.0 : covariance / std::sqrt(spreadIndex * spreadRank);
}

}  // namespace chess_content
