// Makes the wide measuring suite: positions from seeded games in which the
// engine plays Normal with a random move now and then, picked by phase, and
// small endings placed at random. Prints the entries of the wide suite's
// table (tools/search-suite/wide_suite.cpp), each with the step-by-step
// reference's answer at Hard.
//
//   make-search-suite [SEED]

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/chess_engine.h"
#include "engine/evaluation.h"
#include "engine/move_choice.h"
#include "rules/fen.h"
#include "tests/reference/reference_engine.h"

namespace {

using namespace Chess_Usercontrol;

struct Found {
  std::string kind;
  std::string fen;
};

int CountMoves(const BoardState& b, ChessSide side) { return clsChessEngine::Mobility(side, b); }

std::string FenOf(const BoardState& b, ChessSide toMove) {
  std::string placement = clsFEN::GetPiecePlacementString(b);
  if (!placement.empty() && placement.back() == '/') placement.pop_back();
  return placement + (toMove == White ? " w" : " b") + " - - 0 1";
}

bool HasCapture(const BoardState& b, ChessSide side) {
  for (const clsMove& m : clsChessEngine::Successors(b, side))
    if (b.at(m.NewPos) != 0) return true;
  return false;
}

// The phase a position of a game stands for, or nothing when it is not
// wanted.
std::string KindOf(const BoardState& b, ChessSide toMove, int ply) {
  if (CountMoves(b, White) + CountMoves(b, Black) <= 29) return "deepening";
  if (IsEndGameOf(b, White)) return "endgame";
  if (ply <= 12) return "opening";
  if (clsKing::IsChecked(b, toMove) || HasCapture(b, toMove)) return "sharp";
  return "middlegame";
}

void PlayGame(std::mt19937& random, std::vector<Found>& found, std::set<std::string>& seen) {
  BoardState b;
  clsFEN::SetPiecePlacement(b, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
  ChessSide toMove = White;
  const int every = std::uniform_int_distribution<int>(5, 9)(random);
  for (int ply = 0; ply < 140; ++ply) {
    const std::vector<clsMove> moves = clsChessEngine::Successors(b, toMove);
    if (moves.empty()) return;
    if (ply >= 4 && ply % every == 0) {
      const std::string fen = FenOf(b, toMove);
      if (seen.insert(fen.substr(0, fen.find(' '))).second) found.push_back({KindOf(b, toMove, ply), fen});
    }
    clsMove m;
    if (std::uniform_int_distribution<int>(0, 99)(random) < 25) {
      m = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];
      m.PromoteTo = ChessPieceType::Queen;
    } else {
      const std::vector<std::string> history{clsFEN::GetPiecePlacementString(b)};
      m = *ChooseMove(b, history, toMove, GameDifficulty::Normal, {}).Move;
    }
    const std::int32_t v = b.at(m.CurPos);
    clsChessRules::TryMove(b, m);
    if (v / 10 == 1 && (m.NewPos.Y() == 1 || m.NewPos.Y() == 8))
      b.at(m.NewPos) = PieceCode(m.PromoteTo == ChessPieceType::Null ? ChessPieceType::Queen : m.PromoteTo, toMove);
    toMove = Opponent(toMove);
  }
}

// Two kings and two to four other pieces on random squares: no pawn on the
// first or last rank, the side not to move not in check.
std::string RandomEnding(std::mt19937& random) {
  const char pieces[] = "PPPPNBRQpppppnbrq";
  for (;;) {
    BoardState b;
    clsFEN::SetPiecePlacement(b, "8/8/8/8/8/8/8/8");
    auto square = [&] { return std::uniform_int_distribution<int>(1, 8)(random); };
    auto place = [&](std::int32_t code) {
      for (;;) {
        const int x = square(), y = square();
        if (b.at(x, y) != 0 || (code / 10 == 1 && (y == 1 || y == 8))) continue;
        b.at(x, y) = code;
        return;
      }
    };
    place(KingCode(White));
    place(KingCode(Black));
    const int extra = std::uniform_int_distribution<int>(2, 4)(random);
    for (int i = 0; i < extra; ++i) {
      const char c = pieces[std::uniform_int_distribution<int>(0, sizeof pieces - 2)(random)];
      const ChessSide side = c >= 'a' ? Black : White;
      const std::string kinds = "pbnrq";
      const char lower = c >= 'a' ? c : static_cast<char>(c - 'A' + 'a');
      place(PieceCode(static_cast<ChessPieceType>(kinds.find(lower) + 1), side));
    }
    const ChessSide toMove = std::uniform_int_distribution<int>(0, 1)(random) ? White : Black;
    if (clsKing::IsChecked(b, Opponent(toMove))) continue;
    if (clsChessEngine::Successors(b, toMove).empty()) continue;
    return FenOf(b, toMove);
  }
}

// "MOVE SCORE DEPTH" of the reference at Hard, or "none".
std::string ReferenceAnswer(const std::string& fen) {
  BoardState b;
  const std::size_t space = fen.find(' ');
  clsFEN::SetPiecePlacement(b, fen.substr(0, space));
  reference::EngineState state;
  const std::vector<std::string> history{clsFEN::GetPiecePlacementString(b)};
  const reference::Choice c =
      reference::GenerateMove(state, b, history, fen[space + 1] == 'w' ? White : Black, GameDifficulty::Hard);
  if (c.Move.IsBlank()) return "none";
  return c.Move.ToString() + " " + std::to_string(c.Move.Score) + " " + std::to_string(c.Depth);
}

void Print(const std::string& name, const std::string& fen) {
  std::printf("    {\"%s\", \"%s\", \"%s\"},\n", name.c_str(), fen.c_str(), ReferenceAnswer(fen).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned seed = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 15;
  std::mt19937 random(seed);
  std::vector<Found> found;
  std::set<std::string> seen;
  for (int game = 0; game < 60; ++game) PlayGame(random, found, seen);
  // How many of each phase: the games' positions in the order they came,
  // then random endings until the small endings are filled.
  const std::pair<std::string, int> wanted[] = {
      {"opening", 24}, {"middlegame", 30}, {"sharp", 30}, {"endgame", 18}, {"deepening", 18}};
  for (const auto& [kind, count] : wanted) {
    int n = 0;
    for (const Found& f : found) {
      if (f.kind != kind || n == count) continue;
      Print(kind + "-" + std::to_string(++n), f.fen);
    }
    for (; n < count; ++n) Print(kind + "-" + std::to_string(n + 1), RandomEnding(random));
  }
  return 0;
}
