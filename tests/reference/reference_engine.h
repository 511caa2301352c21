#pragma once
// The computer opponent written the plain way, step by step as its rules
// read: lists in std::vector, a fresh board copy for every move, legal
// moves by trying every pseudo-legal target against the targets of every
// enemy piece. It is slow on purpose and serves as the yardstick the real
// engine is checked and timed against.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/board_state.h"
#include "rules/cls_move.h"
#include "rules/types.h"

namespace reference {

using Chess_Usercontrol::BoardState;
using Chess_Usercontrol::ChessSide;
using Chess_Usercontrol::clsMove;
using Chess_Usercontrol::GameDifficulty;
using History = std::vector<std::string>;

// The engine's class-wide search state, held by the caller here.
struct EngineState {
  std::int32_t MaxDepth = 5;
  ChessSide Myside = static_cast<ChessSide>(0);
  ChessSide OppSide = static_cast<ChessSide>(0);
  clsMove MyBestMove;
};

bool IsEndGame(const BoardState& board, ChessSide eMySide);
std::int32_t Evaluate(const EngineState& state, const BoardState& board, const History& arrFEN);
std::int32_t Mobility(ChessSide eSide, const BoardState& board);
std::vector<clsMove> Successors(const BoardState& board, ChessSide eSide);
// The first move of eSide, squares rank by rank from a1 and each piece's
// targets in order, that lands on the other side's king (a pawn doing so on
// the last rank as a queen); nothing when there is none. A node whose side
// to move has one wins at once: 10001 + depth, that move recorded where a
// node records.
std::optional<clsMove> KingCapture(const BoardState& board, ChessSide eSide);
void QuickSort(std::vector<std::int32_t>& a, std::vector<std::int32_t>& b, int l, int r);
void Sort(const EngineState& state, std::vector<clsMove>& arrMoves, ChessSide eSide);
std::int32_t AlphaBeta(EngineState& state, const BoardState& board, const History& arrFEN, int depth,
                       ChessSide eSide, std::int32_t Alpha, std::int32_t Beta);

struct Choice {
  clsMove Move;  // the blank move when the side to move has none
  int Depth = 0;
};

// Normal or Hard: the depth rule, then the search.
Choice GenerateMove(EngineState& state, const BoardState& board, const History& arrFEN, ChessSide eSide,
                    GameDifficulty eDifficult);

}  // namespace reference
