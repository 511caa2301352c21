// Commands over the computer opponent: eval, bestmove, book, bench.

#include <chrono>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "engine/chess_engine.h"
#include "engine/move_choice.h"
#include "rules/controller_fields.h"
#include "rules/fen.h"
#include "tools/chess-cli/cli.h"
#include "tools/chess-cli/fen_input.h"
#include "tools/search-suite/search_suite.h"

namespace chess_cli {

using namespace Chess_Usercontrol;

namespace {

using Clock = std::chrono::steady_clock;

// Keeps fractions of a millisecond; the steady clock is unaffected by changes to the system time.
double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

ChessSide ReadSide(const std::string& text) {
  if (text == "w") return White;
  if (text == "b") return Black;
  throw UsageError("MYSIDE must be 'w' or 'b', not '" + text + "'");
}

GameDifficulty ReadLevel(const std::string& text) {
  if (text == "easy") return GameDifficulty::Easy;
  if (text == "normal") return GameDifficulty::Normal;
  if (text == "hard") return GameDifficulty::Hard;
  throw UsageError("LEVEL must be 'easy', 'normal' or 'hard', not '" + text + "'");
}

// Without the option the engine keeps the random source it has. The accepted range is exactly that
// of 32 unsigned bits, so the cast loses nothing.
void ApplySeed(const Arguments& a) {
  if (const std::string* seed = a.Option("seed"))
    clsChessEngine::SetRandomSource(SeededRandom(static_cast<std::uint32_t>(ParseNumber(*seed, 0, 4294967295, "N"))));
}

// Placement texts one a line, oldest first; the position's own placement
// closes the history when the file does not end with it.
std::vector<std::string> ReadHistory(const std::string* path, const BoardState& board) {
  std::vector<std::string> history;
  if (path) {
    std::istringstream lines(ReadInputFile(*path, "history"));
    for (std::string line; std::getline(lines, line);) {
      // Drops the CR of a CRLF ending, which would otherwise make the last line differ from the
      // position's own placement.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) history.push_back(line);
    }
  }
  const std::string own = clsFEN::GetPiecePlacementString(board);
  // With a file of A and B, position B leaves A, B, while position C gives A, B, C. Without a file
  // the history is the position alone, so the result is never empty.
  if (history.empty() || history.back() != own) history.push_back(own);
  return history;
}

int EvalCommand(std::span<const std::string> args, Io io) {
  const Arguments a = SplitArguments(args, {});
  if (a.positional.empty()) throw UsageError("missing MYSIDE and FEN");
  if (a.positional.size() < 2) throw UsageError("missing FEN");
  const ChessSide side = ReadSide(a.positional[0]);
  const ControllerFields game = ParseFen(JoinFrom(a.positional, 1));
  // Evaluate takes no side argument: the point of view is set through these static members, so
  // both must be assigned before the call.
  clsChessEngine::Myside = side;
  clsChessEngine::OppSide = Opponent(side);
  const std::vector<std::string> history{clsFEN::GetPiecePlacementString(game._BoardState)};
  io.out << clsChessEngine::Evaluate(game._BoardState, history) << "\n";
  return 0;
}

// One search result in the form Describe prints; `move` may be empty, which prints as "none".
struct Chosen {
  std::optional<clsMove> move;
  int depth;
  double ms;
};

// Runs the engine once and times only that call. The move comes back through the `move` argument,
// and the depth is taken from the engine's static member afterwards, except at Easy, which reports
// 0.
Chosen Choose(const ControllerFields& game, const std::vector<std::string>& history, GameDifficulty level) {
  std::optional<clsMove> move = clsMove();
  const Clock::time_point start = Clock::now();
  clsChessEngine::GenerateMove(game._BoardState, history, game.isWhite, move, level);
  const double ms = MillisecondsSince(start);
  return {move, level == GameDifficulty::Easy ? 0 : clsChessEngine::MaxDepth, ms};
}

// "MOVE SCORE DEPTH", or "none" without a move.
std::string Describe(const Chosen& c) {
  if (!c.move || c.move->IsBlank()) return "none";
  return c.move->ToString() + " " + std::to_string(c.move->Score) + " " + std::to_string(c.depth);
}

const std::string_view BestmoveOptions[] = {"history", "seed"};

int BestmoveCommand(std::span<const std::string> args, Io io) {
  const Arguments a = SplitArguments(args, BestmoveOptions);
  if (a.positional.empty()) throw UsageError("missing LEVEL and FEN");
  if (a.positional.size() < 2) throw UsageError("missing FEN");
  const GameDifficulty level = ReadLevel(a.positional[0]);
  const ControllerFields game = ParseFen(JoinFrom(a.positional, 1));
  const std::vector<std::string> history = ReadHistory(a.Option("history"), game._BoardState);
  // Seeding comes after the inputs have been read, so a bad FEN or history file ends the command
  // first, and before the search, so that the seed is in place for it.
  ApplySeed(a);
  const Chosen c = Choose(game, history, level);
  io.out << Describe(c) << "\n";
  // The time varies from run to run, so it goes to the error stream and leaves only the move line
  // on the output.
  io.err << std::fixed << std::setprecision(1) << c.ms << " ms\n";
  return 0;
}

const std::string_view BookOptions[] = {"seed"};

int BookCommand(std::span<const std::string> args, Io io) {
  const Arguments a = SplitArguments(args, BookOptions);
  if (a.positional.empty()) throw UsageError("missing FILE and FEN");
  if (a.positional.size() < 2) throw UsageError("missing FEN");
  const ControllerFields game = ParseFen(JoinFrom(a.positional, 1));
  // Read before the engine is involved, so an unreadable file ends the command as a UsageError.
  const std::string text = ReadInputFile(a.positional[0], "book");
  ApplySeed(a);
  // The loader ignores the name it is asked for and supplies the given file's text. It captures
  // `text` by reference, so that string has to outlive the loading.
  BookLoading loading = clsChessEngine::InitBook([&](std::string_view) { return std::optional<std::string>(text); });
  // Loading proceeds in steps; this runs them all, so the lookup below doesn't meet a partly
  // loaded book.
  while (loading.Resume()) {
  }
  const std::optional<clsMove> reply = clsChessEngine::ReadFromBook(clsFEN::GetFENWithoutMoveNumber(game));
  io.out << (reply ? reply->ToString() : "none") << "\n";
  return 0;
}

// The suite at Normal and Hard, one line per search with its node count.
// The total of nodes is the suite's signature: it changes exactly when
// what the search visits changes.
const std::string_view BenchOptions[] = {"threads"};

int BenchCommand(std::span<const std::string> args, Io io) {
  const Arguments a = SplitArguments(args, BenchOptions);
  if (!a.positional.empty()) throw UsageError("bench takes no arguments");
  const std::string* threadsText = a.Option("threads");
  // One thread is the default because the node total serves as a signature only then.
  const int threads = threadsText ? static_cast<int>(ParseNumber(*threadsText, 1, 64, "N")) : 1;
  // Running sums for one level over the whole suite; `worst` is its slowest single search in
  // milliseconds.
  struct Total {
    const char* name;
    GameDifficulty level;
    std::uint64_t nodes = 0;
    double ms = 0, worst = 0;
  } totals[] = {{"normal", GameDifficulty::Normal}, {"hard", GameDifficulty::Hard}};
  // This format stays on the stream for all the lines below, until the precision is changed for
  // the final rate.
  io.out << std::fixed << std::setprecision(1);
  for (const search_suite::Position& p : search_suite::Positions()) {
    const ControllerFields game = ParseFen(p.fen);
    const std::vector<std::string> history{clsFEN::GetPiecePlacementString(game._BoardState)};
    for (Total& t : totals) {
      const Clock::time_point start = Clock::now();
      // Calls ChooseMove directly instead of going through Choose, because the bench needs the
      // node count and passes a thread count.
      const MoveChoice choice =
          ChooseMove(game._BoardState, history, game.isWhite, t.level, game._EnPassantVector2, nullptr, threads);
      const double ms = MillisecondsSince(start);
      t.nodes += choice.Nodes;
      t.ms += ms;
      t.worst = std::max(t.worst, ms);
      // A width applies to the next item only, hence one for each column, while left and right
      // alignment stay until changed. Describe returns a single string, so move, score and depth
      // are padded together as one column.
      io.out << std::left << std::setw(28) << p.name << std::setw(7) << t.name << std::setw(16)
             << Describe({choice.Move, choice.Depth, ms}) << std::right << std::setw(10) << choice.Nodes
             << " nodes" << std::setw(9) << ms << " ms\n";
    }
  }
  std::uint64_t nodes = 0;
  double ms = 0;
  for (const Total& t : totals) {
    io.out << "total " << t.name << " " << t.nodes << " nodes " << t.ms << " ms, slowest " << t.worst << " ms\n";
    nodes += t.nodes;
    ms += t.ms;
  }
  // Precision drops to 0 only after the time is written, so just the rate loses its decimal. For
  // example, 50000 nodes in 250 ms give 50000 / 250 * 1000 = 200000 nodes/s; a total time of zero
  // prints 0 instead of dividing by it.
  io.out << "bench " << nodes << " nodes " << ms << " ms " << std::setprecision(0)
         << (ms > 0 ? nodes / ms * 1000 : 0) << " nodes/s\n";
  return 0;
}

}  // namespace

// Run compares the first word with these names, and the help lists the entries in this order.
std::vector<Command> EngineCommands() {
  return {
      {"eval", "MYSIDE FEN", "the static evaluation from MYSIDE's view (w or b)", EvalCommand},
      {"bestmove", "LEVEL FEN [--history FILE] [--seed N]",
       "the computer's move for the side to move at easy, normal or hard: MOVE SCORE DEPTH, or none",
       BestmoveCommand},
      {"book", "FILE FEN [--seed N]", "the reply of the opening book FILE for the position, or none", BookCommand},
      {"bench", "[--threads N]",
       "normal and hard over the measuring suite: move, score, depth, nodes and time per position; the total of "
       "nodes and nodes/s (on one thread the total is the search's signature)",
       BenchCommand},
  };
}

}  // namespace chess_cli
