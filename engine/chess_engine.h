#pragma once
// The computer opponent: the evaluation, the alpha-beta search, the choice
// of a move by difficulty and the opening book, as class-level operations
// over the rules' board with class-wide search state.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/opening_book.h"
#include "engine/random_source.h"
#include "rules/board_state.h"
#include "rules/chess_rules.h"
#include "rules/cls_move.h"
#include "rules/pieces.h"
#include "rules/types.h"

namespace Chess_Usercontrol {

class clsChessEngine : public clsChessRules {
 public:
  enum class PieceValue : std::int32_t { Pawn = 100, Bishop = 330, Knight = 320, Rook = 500, Queen = 900, King = 10000 };

  // Search state. A search on a worker thread (BackgroundMoveChooser) owns
  // these while it runs; the main thread reads its result object instead.
  static std::int32_t MaxDepth;
  static ChessSide Myside;
  static ChessSide OppSide;
  static clsMove MyBestMove;
  // True while a move is being chosen; the computer's turn waits on it.
  static std::atomic<bool> isProcessing;

  // Book state, main thread only.
  static bool isFirstTime;
  static std::string textInBook;
  static std::optional<std::vector<std::string>> lineText;

  // Evaluation, always from Myside's view. `enPassant`, here and below, is
  // the match's en-passant target: (0, 0), the default, for none.
  static std::int32_t Evaluate(const BoardState& BoardState, const std::vector<std::string>& arrFEN);
  static bool IsEndGame(const BoardState& BoardState, ChessSide eMySide);
  static std::int32_t Mobility(ChessSide eSide, const BoardState& BoardState, BoardPoint enPassant = {});
  static std::int32_t Mobility(const BoardState& BoardState, BoardPoint enPassant = {});

  // Search. The board must carry its frame (std::out_of_range otherwise).
  static std::vector<clsMove> Successors(const BoardState& BoardState, ChessSide eSide, BoardPoint enPassant = {});
  static std::int32_t AlphaBeta(const BoardState& BoardState, const std::vector<std::string>& arrFEN,
                                std::int32_t depth, ChessSide eSide, std::int32_t Alpha, std::int32_t Beta,
                                BoardPoint enPassant = {});
  static void Sort(std::vector<clsMove>& arrMoves, ChessSide eSide);
  static void QuickSort(std::span<std::int32_t> a, std::span<std::int32_t> b, std::int32_t l, std::int32_t r);

  // Move choice. `Move` receives the chosen move, or nothing when Easy finds
  // no legal move; the result lists the legal targets of the moving piece.
  static PointList GenerateMove(const BoardState& BoardState, const std::vector<std::string>& arrFEN,
                                ChessSide eSide, std::optional<clsMove>& Move, GameDifficulty eDifficult,
                                BoardPoint enPassant = {});
  static std::optional<clsMove> RandomMove(const BoardState& BoardState, ChessSide eSide, BoardPoint enPassant = {});

  // Opening book.
  static std::optional<clsMove> ReadFromBook(std::string_view strFEN);
  // Replaces dataFolder/Resources/book.txt with the key and the move; any
  // failure is ignored.
  static void WriteToBook(std::string_view strFEN, const clsMove& Move, const std::filesystem::path& dataFolder);
  static BookLoading InitBook(TextResourceLoader loadText);

  // Chance for Easy and the book draw; a seeded std::mt19937 until replaced.
  static void SetRandomSource(RandomSource source);
  static std::int32_t DrawIndex(std::int32_t count);
};

}  // namespace Chess_Usercontrol
