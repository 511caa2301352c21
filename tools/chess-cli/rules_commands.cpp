// Commands over the rules alone: perft, divide, fen, status.

#include <ostream>

#include "rules/chess_rules.h"
#include "rules/fen.h"
#include "rules/perft.h"
#include "tools/chess-cli/cli.h"
#include "tools/chess-cli/fen_input.h"

namespace chess_cli {

using namespace Chess_Usercontrol;

namespace {

constexpr int MaxPerftDepth = 10;

struct DepthAndFen {
  int depth;
  ControllerFields game;
};

// The count is tested before any indexing, so each missing argument gets its own message. The
// braces evaluate left to right, so a bad depth is reported before a bad FEN. Words from index 1
// on go to the FEN, which may therefore arrive as several arguments.
DepthAndFen ReadDepthAndFen(std::span<const std::string> args) {
  const Arguments a = SplitArguments(args, {});
  if (a.positional.empty()) throw UsageError("missing DEPTH and FEN");
  if (a.positional.size() < 2) throw UsageError("missing FEN");
  return {static_cast<int>(ParseNumber(a.positional[0], 0, MaxPerftDepth, "DEPTH")),
          ParseFen(JoinFrom(a.positional, 1))};
}

ControllerFields ReadFenOnly(std::span<const std::string> args) {
  const Arguments a = SplitArguments(args, {});
  if (a.positional.empty()) throw UsageError("missing FEN");
  return ParseFen(JoinFrom(a.positional, 0));
}

int PerftCommand(std::span<const std::string> args, Io io) {
  const DepthAndFen in = ReadDepthAndFen(args);
  io.out << Perft(in.game._BoardState, in.game.isWhite, in.depth) << "\n";
  return 0;
}

int DivideCommand(std::span<const std::string> args, Io io) {
  const DepthAndFen in = ReadDepthAndFen(args);
  // ReadDepthAndFen lets 0 through because perft accepts it, but a split by root move needs at
  // least one ply.
  if (in.depth < 1) throw UsageError("DEPTH must be at least 1 to divide");
  std::uint64_t total = 0;
  for (const PerftLine& line : Divide(in.game._BoardState, in.game.isWhite, in.depth)) {
    io.out << line.move << " " << line.nodes << "\n";
    // The total is added up from the printed lines, not counted in a second search.
    total += line.nodes;
  }
  io.out << "total " << total << "\n";
  return 0;
}

int FenCommand(std::span<const std::string> args, Io io) {
  const ControllerFields game = ReadFenOnly(args);
  io.out << clsFEN::GetPiecePlacementString(game._BoardState) << "\n"
         << clsFEN::GetFENWithoutMoveNumber(game) << "\n"
         << clsFEN::GetFEN(game) << "\n";
  return 0;
}

const char* StatusName(GameStatus status) {
  switch (status) {
    case GameStatus::NowPlaying: return "NowPlaying";
    case GameStatus::BlackWin: return "BlackWin";
    case GameStatus::WhiteWin: return "WhiteWin";
    case GameStatus::Draw: return "Draw";
    case GameStatus::Pause: return "Pause";
  }
  // Reached just for a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new status lacks a case.
  return "?";
}

int StatusCommand(std::span<const std::string> args, Io io) {
  const ControllerFields game = ReadFenOnly(args);
  // The history holds this one placement, since a FEN carries no earlier boards; a draw that rests
  // on repeated positions can't show up here.
  const std::vector<std::string> history{clsFEN::GetPiecePlacementString(game._BoardState)};
  // The rules are asked from the view of the side that has just moved, hence Opponent: a FEN with
  // "w" to move passes Black.
  io.out << StatusName(clsChessRules::GetGameStatus(game._BoardState, history, Opponent(game.isWhite))) << "\n";
  return 0;
}

}  // namespace

// The handlers are local to this file, so this table is the way the program reaches them. Each row
// gives name, argument summary, help text and handler; an argument change in a handler must be
// matched in its summary.
std::vector<Command> RulesCommands() {
  return {
      {"perft", "DEPTH FEN", "count the leaves of the legal-move tree DEPTH plies deep", PerftCommand},
      {"divide", "DEPTH FEN", "perft split by root move, then the total", DivideCommand},
      {"fen", "FEN", "print the placement, the book key and the full FEN the game writes", FenCommand},
      {"status", "FEN", "the verdict of the rules after the side not to move has moved", StatusCommand},
  };
}

}  // namespace chess_cli
