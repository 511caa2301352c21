// make-levels: builds the puzzle ladder, the "level" resource.
//
// The tool plays games from the standard start with an analysing engine on
// both sides, side 2 playing weakly so that side 1 comes to mate. Every
// position on the way where the engine sees a mate for side 1 both with
// side 1 and with side 2 to move is judged by the game's own rules (the
// forced mate search of the content library); the accepted ones are graded
// and the ladder is laid out from easy to hard. Same seed, same engine: same
// file.
//
//   make-levels --seed N --out FILE [--games N] [--jobs N] [--nodes N] [--engine PROGRAM]

#include <algorithm>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/legality.h"
#include "tools/authoring/engine_position.h"
#include "tools/authoring/engine_workers.h"
#include "tools/authoring/tool_options.h"
#include "tools/authoring/uci_engine.h"
#include "tools/authoring/write_file.h"
#include "tools/content/level_record.h"
#include "tools/content/mate_search.h"
#include "tools/content/puzzle_rules.h"
#include "tools/content/split_mix.h"

using namespace Chess_Usercontrol;
using namespace chess_content;

namespace {

constexpr int Levels = 300;
constexpr int LevelsPerMap = 20;
// Puzzles whose proof costs more than this are left out, so that checking
// the whole ladder stays quick; half the checker's budget leaves room for
// the order in which it meets them.
constexpr std::uint64_t MaxProofNodes = ProofBudget / 2;
// A game gives at most this many levels, and those some moves apart.
constexpr int MaxPerGame = 2;
constexpr int MinPlyApart = 6;
// A game ends once it has given this many candidates to choose from.
constexpr int CandidatesPerGame = 6;

struct Options {
  std::uint64_t seed = 1;
  int games = 2400;
  int jobs = 4;
  std::uint64_t nodes = 20000;
  std::string engine;
  std::string out;
};

struct Puzzle {
  int game = 0, ply = 0;
  BoardState board;
  PuzzleVerdict verdict;
  bool quiet = false;      // no shortest solution starts with a check or a capture
  int solutions = 0;       // first moves that mate within the puzzle's N
  std::uint64_t cost = 0;  // nodes the judgement took
  std::string canonical;
  int material = 0;  // side 2's pieces other than pawns and the king, in pawns
  int units = 0;     // side 2's pieces and pawns besides the king

  // Side 2 with next to nothing: an exercise, not a position from play.
  bool Bare() const { return units < 2; }

  // Harder sorts later: more moves, then a quiet start, then fewer ways in.
  auto Grade() const { return std::make_tuple(verdict.moves, quiet, -solutions, game, ply); }
};

bool IsCheckOrCapture(const BoardState& board, const SearchMove& m) {
  if (board.at(m.toX, m.toY) > 0) return true;
  return legality::InCheck(Apply(board, m), White);
}

// Whether a pawn of side 2 could reach the last rank within `moves` of its
// moves. Puzzles keep clear of it, so that no line depends on what side 2
// promotes to (the game's computer always takes a queen).
bool Side2MayPromote(const BoardState& board, int moves) {
  for (int y = 2; y <= 7; ++y)
    for (int x = 1; x <= 8; ++x)
      if (board.at(x, y) == PieceCode(ChessPieceType::Pawn, White) && (y == 2 ? 3 : y) + moves >= 8) return true;
  return false;
}

void Judge(Puzzle& p) {
  MateSearch search(18);
  p.verdict = JudgePuzzle(search, p.board);
  p.cost = search.Nodes();
  if (!p.verdict.problem.empty()) return;
  if (Side2MayPromote(p.board, p.verdict.moves)) {
    p.verdict.problem = "a pawn of side 2 may promote";
    return;
  }
  const std::vector<SearchMove> keys = search.WinningMoves(p.board, Black, p.verdict.playerFirst);
  p.solutions = static_cast<int>(keys.size());
  p.quiet = std::none_of(keys.begin(), keys.end(), [&](const SearchMove& m) { return IsCheckOrCapture(p.board, m); });
  p.canonical = CanonicalPlacement(p.board);
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y)
      if (const std::int32_t v = p.board.at(x, y); v > 0 && SideOf(v) == White) {
        constexpr int values[] = {0, 0, 3, 3, 5, 9, 0};
        p.material += values[TypeOf(v)];
        if (TypeOf(v) != 6) ++p.units;
      }
}

bool SeesMateForSide1(const authoring::EngineLine& line, ChessSide toMove) {
  if (!line.mate) return false;
  return toMove == Black ? line.score > 0 && line.score <= MaxPuzzleMoves
                         : line.score < 0 && -line.score <= MaxPuzzleMoves;
}

// One game; returns the positions the engine sees as mates for side 1 both
// ways, judged.
std::vector<Puzzle> PlayGame(authoring::UciEngine& engine, const Options& o, int game) {
  SplitMix random(o.seed * 0x100000001B3ull + static_cast<std::uint64_t>(game));
  BoardState board = authoring::StartBoard();
  ChessSide side = White;
  const int openingPlies = 4 + static_cast<int>(random.Below(9));
  const double blunders = 0.06 + 0.03 * static_cast<double>(random.Below(6));
  std::vector<Puzzle> found;
  std::set<std::string> seen;
  for (int ply = 0; ply < 200 && static_cast<int>(found.size()) < CandidatesPerGame; ++ply) {
    if (LegalMoves(board, side).empty()) break;
    const auto lines = engine.Analyse(authoring::EngineFen(board, side), 5, o.nodes);
    if (lines.empty()) break;
    if (SeesMateForSide1(lines[0], side) && PositionProblem(board).empty() &&
        seen.insert(CanonicalPlacement(board)).second) {
      const ChessSide other = Opponent(side);
      const auto otherLines = engine.Analyse(authoring::EngineFen(board, other), 1, o.nodes);
      if (!otherLines.empty() && SeesMateForSide1(otherLines[0], other)) {
        Puzzle p;
        p.game = game;
        p.ply = ply;
        p.board = board;
        Judge(p);
        if (p.verdict.problem.empty() && p.cost <= MaxProofNodes) found.push_back(p);
      }
    }
    std::size_t pick = 0;
    if (ply < openingPlies) {
      std::size_t sound = 1;
      while (sound < lines.size() && !lines[sound].mate && lines[0].score - lines[sound].score <= 60) ++sound;
      pick = random.Below(sound);
    } else if (side == White && random.Chance(blunders)) {
      pick = random.Below(lines.size());
    }
    SearchMove move;
    if (!authoring::FindEngineMove(board, side, lines[pick].move, move))
      throw std::runtime_error("the engine chose a move the rules do not allow: " + lines[pick].move);
    board = Apply(board, move);
    side = Opponent(side);
  }
  return found;
}

// The ladder: N = 1 first, then 2, 3 and the hardest (4 and more, or 3
// with a quiet first move), each share laid out in grade order.
std::vector<Puzzle> Select(std::vector<Puzzle> all) {
  std::sort(all.begin(), all.end(), [](const Puzzle& a, const Puzzle& b) { return a.Grade() < b.Grade(); });
  std::vector<Puzzle> unique;
  std::set<std::string> seen;
  std::map<int, std::vector<int>> plies;
  for (const Puzzle& p : all) {
    if (!seen.insert(p.canonical).second) continue;
    unique.push_back(p);
  }
  // Places go first to puzzles where side 2 has more than a king and a
  // pawn, then to those as hard with side 1 to move as with side 2, then to
  // those where side 2 keeps the most material: the least one-sided.
  auto preference = [](const Puzzle& p) {
    return std::make_tuple(p.Bare(), p.verdict.moves - p.verdict.playerFirst, -p.material, p.game, p.ply);
  };
  std::stable_sort(unique.begin(), unique.end(),
                   [&](const Puzzle& a, const Puzzle& b) { return preference(a) < preference(b); });
  auto tier = [](const Puzzle& p) {
    if (p.verdict.moves >= 4 || (p.verdict.moves == 3 && p.quiet)) return 3;
    return p.verdict.moves - 1;
  };
  // Levels per tier: maps 1-3, 4-7, 8-11 and 12-15.
  const int wanted[4] = {3 * LevelsPerMap, 4 * LevelsPerMap, 4 * LevelsPerMap, 4 * LevelsPerMap};
  std::vector<Puzzle> byTier[4];
  std::size_t taken = 0;
  std::vector<bool> used(unique.size());
  auto fits = [&](const Puzzle& p) {
    const std::vector<int>& from = plies[p.game];
    return static_cast<int>(from.size()) < MaxPerGame &&
           std::none_of(from.begin(), from.end(), [&](int ply) { return std::abs(ply - p.ply) < MinPlyApart; });
  };
  auto take = [&](std::size_t i) {
    plies[unique[i].game].push_back(unique[i].ply);
    used[i] = true;
    byTier[tier(unique[i])].push_back(unique[i]);
    ++taken;
  };
  // The hardest first, so that a game's few places go where they are rarest.
  for (int t = 3; t >= 0; --t)
    for (std::size_t i = 0; i < unique.size(); ++i)
      if (tier(unique[i]) == t && static_cast<int>(byTier[t].size()) < wanted[t] && fits(unique[i])) take(i);
  // Places a tier could not fill go to other puzzles, whatever their tier.
  for (std::size_t i = 0; i < unique.size() && taken < static_cast<std::size_t>(Levels); ++i)
    if (!used[i] && fits(unique[i])) take(i);
  std::vector<Puzzle> ladder;
  for (auto& t : byTier) {
    std::sort(t.begin(), t.end(), [](const Puzzle& a, const Puzzle& b) { return a.Grade() < b.Grade(); });
    ladder.insert(ladder.end(), t.begin(), t.end());
  }
  return ladder;
}

Options ReadOptions(int argc, char** argv) {
  const authoring::ToolOptions t(argc, argv, {"seed", "games", "jobs", "nodes", "engine", "out"});
  Options o;
  o.seed = t.Number("seed", o.seed);
  o.games = static_cast<int>(t.Number("games", static_cast<std::uint64_t>(o.games)));
  o.jobs = std::max(1, static_cast<int>(t.Number("jobs", static_cast<std::uint64_t>(o.jobs))));
  o.nodes = t.Number("nodes", o.nodes);
  o.engine = t.Text("engine", authoring::DefaultEngine);
  o.out = t.Required("out");
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options o = ReadOptions(argc, argv);
    std::vector<std::vector<Puzzle>> perGame(static_cast<std::size_t>(o.games));
    std::vector<int> games(static_cast<std::size_t>(o.games));
    for (int g = 0; g < o.games; ++g) games[static_cast<std::size_t>(g)] = g;
    std::mutex log;
    authoring::OnWorkers(o.engine, o.jobs, games, [&](authoring::UciEngine& engine, int g) {
      std::vector<Puzzle>& found = perGame[static_cast<std::size_t>(g)];
      found = PlayGame(engine, o, g);
      std::lock_guard lock(log);
      std::cerr << "game " << g << ": " << found.size() << " puzzles\n";
    });

    std::vector<Puzzle> all;
    for (const auto& g : perGame) all.insert(all.end(), g.begin(), g.end());
    const std::vector<Puzzle> ladder = Select(all);
    std::map<int, int> perN;
    std::string text;
    std::uint64_t cost = 0;
    int bare = 0;
    for (const Puzzle& p : ladder) {
      ++perN[p.verdict.moves];
      cost += p.cost;
      bare += p.Bare();
      text += WriteLevelRecord(p.board) + "\n";
    }
    std::cerr << all.size() << " puzzles found, " << ladder.size() << " in the ladder:";
    for (auto [n, count] : perN) std::cerr << " N=" << n << " x" << count;
    std::cerr << ", " << std::count_if(ladder.begin(), ladder.end(), [](const Puzzle& p) { return p.quiet; })
              << " quiet, " << bare << " with side 2 bare; proofs " << cost << " nodes\n";
    if (static_cast<int>(ladder.size()) < Levels)
      std::cerr << "warning: fewer than " << Levels << " levels; play more games\n";
    authoring::WriteFileAtomically(o.out, text);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "make-levels: " << e.what() << "\n";
    return 1;
  }
}
