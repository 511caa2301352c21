/*
 * Picks the computer's move, either by a random draw among the legal moves or by an alpha-beta
 * search, and pairs it with the legal targets of the piece that moves. ChooseMove does the work;
 * GenerateMove wraps it with the isProcessing flag and unpacks the result. The search branch also
 * writes its depth, sides and best move into static fields of clsChessEngine, so those hold the
 * latest search's values.
 */
#include "engine/move_choice.h"

#include "engine/chess_engine.h"
#include "rules/move_generation.h"
#include "engine/search.h"
#include "engine/search_move.h"

namespace Chess_Usercontrol {

namespace {

// Few moves on the board: the search can afford six plies at Normal.
constexpr std::int32_t FewMoves = 29;

std::int32_t CountLegalMoves(SearchBoard& b, ChessSide side, BoardPoint enPassant) {
  std::int32_t count = 0;
  ForEachLegalMove(b, side, enPassant, [&](int, int) { ++count; });
  return count;
}

// Collects the moves before drawing, because DrawIndex needs their number; with none there is
// nothing to draw and the result is empty.
std::optional<clsMove> DrawMove(const SearchBoard& board, ChessSide eSide, BoardPoint enPassant) {
  SearchBoard b = board;
  std::vector<clsMove> moves;
  ForEachLegalMove(b, eSide, enPassant, [&](int from, int to) { moves.emplace_back(PointOf(from), PointOf(to)); });
  if (moves.empty()) return std::nullopt;
  return moves[static_cast<std::size_t>(clsChessEngine::DrawIndex(static_cast<std::int32_t>(moves.size())))];
}

PointList LegalTargetsOf(const BoardState& b, BoardPoint square, BoardPoint enPassant) {
  PointList targets;
  const int x = square.X(), y = square.Y();
  // Tested before the board is read, so a square outside the array gives an empty list.
  if (!BoardState::InArray(x, y)) return targets;
  const int type = TypeOf(b.at(x, y));
  legality::LegalTargets(b, x, y, static_cast<ChessPieceType>(type), enPassant, [&](int tx, int ty) {
    targets.emplace_back(tx, ty);
    return true;
  });
  return targets;
}

}  // namespace

MoveChoice ChooseMove(const BoardState& board, const std::vector<std::string>& arrFEN, ChessSide eSide,
                      GameDifficulty eDifficult, BoardPoint enPassant, const std::atomic<bool>* cancel,
                      int threads) {
  SearchBoard b = SearchBoard::From(board);
  MoveChoice choice;
  // Reset because the search branch copies this field into the choice even when no best move was
  // found; the choice then holds a default move, not an empty one.
  clsChessEngine::MyBestMove = clsMove();
  if (eDifficult == GameDifficulty::Easy) {
    choice.Move = DrawMove(b, eSide, enPassant);
    // The computer promotes to a queen; any other move names no piece.
    if (choice.Move && TypeOf(board.at(choice.Move->CurPos)) == static_cast<std::int32_t>(ChessPieceType::Pawn) &&
        (choice.Move->NewPos.Y() == 1 || choice.Move->NewPos.Y() == 8))
      choice.Move->PromoteTo = ChessPieceType::Queen;
  } else {
    std::int32_t depth = eDifficult == GameDifficulty::Normal ? 4 : 6;
    const ChessSide myside = eSide;
    const ChessSide oppside = myside == Black ? White : Black;
    // Both sides' moves count: at Normal, 14 and 15 make 29 and raise the depth to 6, while 15 and
    // 15 leave it at 4.
    if (CountLegalMoves(b, myside, enPassant) + CountLegalMoves(b, oppside, enPassant) <= FewMoves) depth = 6;
    clsChessEngine::MaxDepth = depth;
    clsChessEngine::Myside = myside;
    clsChessEngine::OppSide = oppside;
    AlphaBetaSearch search(
        {myside, oppside, depth, enPassant, clsChessEngine::CheckThreefoldRepetition(arrFEN), cancel, threads});
    search.Run(b, depth, eSide, -50000, 50000);
    if (search.BestMove()) clsChessEngine::MyBestMove = ToClsMove(*search.BestMove());
    choice.Move = clsChessEngine::MyBestMove;
    choice.Depth = depth;
    choice.Nodes = search.Nodes();
  }
  if (choice.Move) choice.Targets = LegalTargetsOf(board, choice.Move->CurPos, enPassant);
  return choice;
}

PointList clsChessEngine::GenerateMove(const BoardState& BoardState, const std::vector<std::string>& arrFEN,
                                       ChessSide eSide, std::optional<clsMove>& Move, GameDifficulty eDifficult,
                                       BoardPoint enPassant) {
  isProcessing = true;
  MoveChoice choice;
  try {
    choice = ChooseMove(BoardState, arrFEN, eSide, eDifficult, enPassant);
  } catch (...) {
    // Cleared before rethrowing, or a failed search would leave the engine marked as busy.
    isProcessing = false;
    throw;
  }
  isProcessing = false;
  // Reached only on success, so the caller's Move is unchanged when the choice throws.
  Move = choice.Move;
  return choice.Targets;
}

// Returns the move as drawn, without the queen promotion ChooseMove fills in at Easy.
std::optional<clsMove> clsChessEngine::RandomMove(const BoardState& BoardState, ChessSide eSide,
                                                  BoardPoint enPassant) {
  return DrawMove(SearchBoard::From(BoardState), eSide, enPassant);
}

}  // namespace Chess_Usercontrol

