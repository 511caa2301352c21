/*
 * Answers the questions a puzzle asks while it is played, with Black as the attacker and White as
 * the defender throughout. Each function builds its own mate search, so no state passes from one
 * call to the next. Running out of nodes is caught here and turned into the function's own "not
 * known" result, or into a fallback move; a cancelled search is not caught and reaches the caller.
 */
#include "engine/puzzle_play.h"

#include "rules/chess_rules.h"
#include "rules/legality.h"

namespace Chess_Usercontrol {

namespace {

// 2^18 entries, 6 MB: a puzzle's search within its budget seldom fills it,
// and two of them may run at once on a phone.
constexpr int HashBits = 18;

// A search of the game's: within the budget, stopped by the flag.
struct BudgetedSearch : MateSearch {
  explicit BudgetedSearch(const std::atomic<bool>* cancel) : MateSearch(HashBits) {
    CancelWhen(cancel);
    LimitNodes(ProofBudget);
  }
};

// `board` must be the position before `m` is played: the piece kind and its targets are read from
// the square the move leaves.
MoveChoice ChoiceOf(const BoardState& board, const MateMove& m, std::uint64_t nodes) {
  MoveChoice choice;
  clsMove move(BoardPoint(m.fromX, m.fromY), BoardPoint(m.toX, m.toY));
  if (m.promoteTo != ChessPieceType::Null) move.PromoteTo = ChessPieceType::Queen;
  choice.Targets = clsChessRules::FindAllLegalMove(board, move.CurPos,
                                                   static_cast<ChessPieceType>(TypeOf(board.at(m.fromX, m.fromY))));
  choice.Move = move;
  choice.Nodes = nodes;
  return choice;
}

}  // namespace

int PuzzleMovesToMate(const BoardState& board, const std::atomic<bool>* cancel) {
  BudgetedSearch search(cancel);
  try {
    return search.MateWithAttackerToMove(board, Black, MaxPuzzleMoves);
  } catch (const NodeLimitReached&) {
    return 0;
  }
}

PuzzleMoveVerdict JudgePuzzleMove(const BoardState& after, int movesLeft, const std::atomic<bool>* cancel) {
  // Comes before the mate test, so a move that exposes Black's own king fails even when White has
  // no legal reply.
  if (legality::InCheck(after, Black)) return PuzzleMoveVerdict::NotWinning;
  // Tested before the move count, so a mate with the last move still wins; no legal reply without
  // check is stalemate and fails.
  if (LegalMoves(after, White).empty())
    return legality::InCheck(after, White) ? PuzzleMoveVerdict::Winning : PuzzleMoveVerdict::NotWinning;
  if (movesLeft <= 1) return PuzzleMoveVerdict::NotWinning;
  BudgetedSearch search(cancel);
  try {
    // The move just made is used up: with movesLeft 3, the mate must follow within 2 more.
    return search.MateWithDefenderToMove(after, Black, movesLeft - 1) > 0 ? PuzzleMoveVerdict::Winning
                                                                          : PuzzleMoveVerdict::NotWinning;
  } catch (const NodeLimitReached&) {
    return PuzzleMoveVerdict::Undecided;
  }
}

MoveChoice ChoosePuzzleReply(const BoardState& board, const std::vector<std::string>& arrFEN, int movesLeft,
                             BoardPoint enPassant, const std::atomic<bool>* cancel) {
  // Here the count excludes the move already made: a move judged with 3 left is answered with 2.
  // At 0 no mate can follow, so the Hard search is asked at once.
  if (movesLeft > 0) {
    BudgetedSearch search(cancel);
    try {
      MateMove defence;
      int lasts = 0;
      // The defence is asked for only once the mate is proven, and on the same search, so it can
      // draw on the table the proof has filled.
      if (search.MateWithDefenderToMove(board, Black, movesLeft) > 0 &&
          search.StubbornDefence(board, Black, movesLeft, defence, lasts))
        return ChoiceOf(board, defence, search.Nodes());
    } catch (const NodeLimitReached&) {
      // Not decided: the Hard search answers instead.
    }
  }
  return ChooseMove(board, arrFEN, White, GameDifficulty::Hard, enPassant, cancel);
}

std::optional<MateMove> PuzzleHint(const BoardState& board, int movesLeft, const std::atomic<bool>* cancel) {
  BudgetedSearch search(cancel);
  try {
    return search.ShortestMateMove(board, Black, movesLeft);
  } catch (const NodeLimitReached&) {
    return std::nullopt;
  }
}

std::vector<MateMove> PuzzleSolution(const BoardState& board, int movesLeft, const std::atomic<bool>* cancel) {
  // One table serves the whole line; the node limit is set again before each search instead of
  // once at the start.
  MateSearch search(HashBits);
  search.CancelWhen(cancel);
  std::vector<MateMove> line;
  BoardState b = board;
  try {
    // `left` is an upper bound on Black's remaining moves. A mate in 2 gives attack, defence,
    // attack: three entries, even if movesLeft was 3.
    for (int left = movesLeft; left > 0; --left) {
      search.LimitNodes(ProofBudget);
      const std::optional<MateMove> attack = search.ShortestMateMove(b, Black, left);
      if (!attack) return {};
      line.push_back(*attack);
      b = Apply(b, *attack);
      if (LegalMoves(b, White).empty()) return line;  // a mating move ends a shortest mate
      search.LimitNodes(ProofBudget);
      MateMove defence;
      int lasts = 0;
      if (!search.StubbornDefence(b, Black, left - 1, defence, lasts) || lasts == 0) return {};
      // The mate holds against every promotion, so against the queen too.
      if (defence.promoteTo != ChessPieceType::Null) defence.promoteTo = ChessPieceType::Queen;
      // Recorded and played only after the promotion is settled, so the line and the board
      // searched next agree.
      line.push_back(defence);
      b = Apply(b, defence);
    }
  } catch (const NodeLimitReached&) {
    // Not within the budget: no line to show.
  }
  // A line cut short by the budget, or one that never reached mate, is dropped whole, so a caller
  // never gets a partial solution.
  return {};
}

}  // namespace Chess_Usercontrol
