// The search's operations over the rules' board and move records.

#include <stdexcept>

#include "engine/chess_engine.h"
#include "rules/move_generation.h"
#include "engine/move_order.h"
#include "engine/search.h"
#include "engine/search_move.h"

namespace Chess_Usercontrol {

// Lists the legal moves in the order the generator reports them, unsorted and unscored. They are
// generated on a SearchBoard built from the argument, whose squares come back as indices that
// PointOf turns into points.
std::vector<clsMove> clsChessEngine::Successors(const BoardState& BoardState, ChessSide eSide, BoardPoint enPassant) {
  SearchBoard b = SearchBoard::From(BoardState);
  std::vector<clsMove> moves;
  ForEachLegalMove(b, eSide, enPassant,
                   [&](int from, int to) { moves.emplace_back(PointOf(from), PointOf(to)); });
  return moves;
}

std::int32_t clsChessEngine::AlphaBeta(const BoardState& BoardState, const std::vector<std::string>& arrFEN,
                                       std::int32_t depth, ChessSide eSide, std::int32_t Alpha, std::int32_t Beta,
                                       BoardPoint enPassant) {
  // The history is tested for threefold repetition once, before the search, which receives only
  // the answer.
  AlphaBetaSearch search({Myside, OppSide, MaxDepth, enPassant, CheckThreefoldRepetition(arrFEN)});
  const std::int32_t value = search.Run(SearchBoard::From(BoardState), depth, eSide, Alpha, Beta);
  // Without a best move, MyBestMove keeps its value from an earlier search, so it alone doesn't
  // prove that this one found a move.
  if (search.BestMove()) MyBestMove = ToClsMove(*search.BestMove());
  return value;
}

void clsChessEngine::Sort(std::vector<clsMove>& arrMoves, ChessSide eSide) {
  const int n = static_cast<int>(arrMoves.size());
  std::vector<std::int32_t> scores(n), positions(n);
  std::vector<clsMove> copy(n);
  SortByScore(arrMoves.data(), n, eSide == OppSide, scores.data(), positions.data(), copy.data(),
              [](const clsMove& m) { return m.Score; });
}

void clsChessEngine::QuickSort(std::span<std::int32_t> a, std::span<std::int32_t> b, std::int32_t l,
                               std::int32_t r) {
  // r is inclusive and must lie inside the shorter array: with sizes 5 and 7 it may be at most 4.
  // Empty arrays with l = 0 and r = -1 pass here and return below.
  if (l < 0 || r >= static_cast<std::int32_t>(std::min(a.size(), b.size())))
    throw std::out_of_range("QuickSort bounds outside the arrays");
  if (l > r) return;
  QuickSortScores(a.data(), b.data(), l, r);
}

}  // namespace Chess_Usercontrol
