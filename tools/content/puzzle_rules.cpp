/*
 * Screens a board by counting pieces before any search runs, then has the caller's MateSearch look
 * for a forced win for Black with either side to move. The first failure ends the work and comes
 * back as text in the verdict. Two separate helpers turn a board into text, one for spotting
 * duplicates and one for listing material.
 */
#include "tools/content/puzzle_rules.h"

#include <algorithm>

#include "rules/fen.h"
#include "rules/legality.h"

namespace chess_content {

using namespace Chess_Usercontrol;

std::string PositionProblem(const BoardState& board) {
  int kings[3] = {}, pieces[3] = {}, pawns[3] = {};
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 8; ++x) {
      const std::int32_t v = board.at(x, y);
      if (v <= 0) continue;
      const int side = SideOf(v);
      // Must come before the counting, because side indexes the three-element arrays.
      if (side != Black && side != White) return "a piece code of no side";
      ++pieces[side];
      if (TypeOf(v) == 6) ++kings[side];
      if (TypeOf(v) == 1) {
        ++pawns[side];
        if (y == 1 || y == 8) return "a pawn on the first or last rank";
      }
    }
  if (kings[Black] != 1 || kings[White] != 1) return "not exactly one king each";
  if (pieces[Black] > 16 || pieces[White] > 16) return "more than sixteen pieces on a side";
  if (pawns[Black] > 8 || pawns[White] > 8) return "more than eight pawns on a side";
  // Runs last, once each side is known to have exactly one king.
  if (legality::InCheck(board, Black) || legality::InCheck(board, White)) return "a king is attacked";
  return {};
}

namespace {

void Decide(MateSearch& search, const BoardState& board, int maxMoves, PuzzleVerdict& v) {
  v.playerFirst = search.MateWithAttackerToMove(board, Black, maxMoves);
  if (v.playerFirst == 0) {
    v.problem = "side 1 to move has no forced mate within " + std::to_string(maxMoves);
    return;
  }
  // If this second proof fails, playerFirst stays set and moves stays 0, so read problem before
  // the counts.
  v.computerFirst = search.MateWithDefenderToMove(board, Black, maxMoves);
  if (v.computerFirst == 0) {
    v.problem = "side 2 to move escapes a mate within " + std::to_string(maxMoves);
    return;
  }
  v.moves = std::max(v.playerFirst, v.computerFirst);
}

}  // namespace

PuzzleVerdict JudgePuzzle(MateSearch& search, const BoardState& board, int maxMoves, std::uint64_t budget) {
  PuzzleVerdict v;
  v.problem = PositionProblem(board);
  if (!v.problem.empty()) return v;
  search.LimitNodes(budget);
  try {
    Decide(search, board, maxMoves, v);
  } catch (const NodeLimitReached&) {
    // Drops a playerFirst found before the limit struck, so a refusal carries no half-proved
    // count.
    v = PuzzleVerdict{};
    v.problem = "not decided within " + std::to_string(budget) + " search nodes";
  }
  // The search belongs to the caller, so the budget must not outlive this call.
  search.LimitNodes(UINT64_MAX);
  return v;
}

std::string CanonicalPlacement(const BoardState& board) {
  BoardState mirror = board;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y) mirror.at(x, y) = board.at(9 - x, y);
  // A board and its mirror compare the same two strings, so both yield the smaller one.
  return std::min(clsFEN::GetPiecePlacementString(board), clsFEN::GetPiecePlacementString(mirror));
}

std::string PieceList(const BoardState& board) {
  static constexpr char Letters[] = "?pbnrqk";
  std::string sides[3];
  // Type codes index Letters, so this order prints k, q, r, b, n, p.
  for (int type : {6, 5, 4, 2, 3, 1})
    for (int y = 8; y >= 1; --y)
      for (int x = 1; x <= 8; ++x) {
        const std::int32_t v = board.at(x, y);
        if (v > 0 && TypeOf(v) == type) {
          const char c = Letters[type];
          sides[SideOf(v) == White ? White : Black] += SideOf(v) == White ? static_cast<char>(c - 'a' + 'A') : c;
        }
      }
  return sides[Black] + "/" + sides[White];
}

}  // namespace chess_content
