// make-levels: builds the puzzle ladder, the "level" resource.
//
// The tool plays games with an analysing engine of modest strength on both
// sides, each side now and then taking one of the engine's lesser moves, so
// that the positions come from play in which both sides play well. Every
// position on the way where the engine sees a mate within five moves for
// either side, whoever is to move, is turned (SwapSides) so that the mating
// side is side 1 (the player), judged by the game's own rules and measured
// (the content library's puzzle measures). The ladder takes the puzzles with
// one right move, even material and little likeness to each other, and is
// laid out by difficulty. Same seed, same engine: same file.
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

#include "tools/authoring/engine_position.h"
#include "tools/authoring/engine_workers.h"
#include "tools/authoring/tool_options.h"
#include "tools/authoring/uci_engine.h"
#include "tools/authoring/write_file.h"
#include "tools/content/level_record.h"
#include "tools/content/mate_search.h"
#include "tools/content/puzzle_measures.h"
#include "tools/content/puzzle_rules.h"
#include "tools/content/split_mix.h"

using namespace Chess_Usercontrol;
using namespace chess_content;

namespace {

constexpr int Levels = 300;
constexpr int LevelsPerMap = 20;
// Places by N: mates in one fill the first two maps, mates in five the last;
// what N = 4 cannot fill goes to N = 3, then N = 2.
constexpr int MateInOnePlaces = 2 * LevelsPerMap;
constexpr int MateInFivePlaces = LevelsPerMap;
// The most material side 1 may be ahead by, and the lead most puzzles keep within.
constexpr int MaxLead = 9;
constexpr int EvenLead = 3;
// No two puzzles of the ladder share more of their squares than this.
constexpr double MaxOverlap = 0.5;
// A game gives at most this many levels, and those some moves apart.
constexpr int MaxPerGame = 2;
constexpr int MinPlyApart = 6;
// A game ends once it has given this many candidates to choose from.
constexpr int CandidatesPerGame = 8;
// The engine's best lines each move is chosen from.
constexpr int Lines = 4;

struct Options {
  std::uint64_t seed = 1;
  int games = 12000;
  int jobs = 4;
  std::uint64_t nodes = 3000;
  std::string engine;
  std::string out;
};

struct Puzzle {
  int game = 0, ply = 0;
  BoardState board;
  PuzzleMeasures m;
  std::string canonical;

  int N() const { return m.verdict.moves; }
  // One right move: for a mate in one, at most two mating moves.
  bool Sharp() const { return N() == 1 ? m.keys <= 2 && m.replies <= 2 : m.keys == 1 && m.replies == 1; }
  // Taken first: sharp, even, side 2 with a heavy piece, a theme beyond a direct mate.
  auto Preference() const {
    return std::make_tuple(!Sharp(), m.materialLead > EvenLead, !m.side2HasQueenOrRook, m.themes == "direct", game, ply);
  }
};

// Whether a pawn of side 2 could reach the last rank within `moves` of its
// moves. Puzzles keep clear of it, so that no line depends on what side 2
// promotes to (the game's computer always takes a queen).
bool Side2MayPromote(const BoardState& board, int moves) {
  for (int y = 2; y <= 7; ++y)
    for (int x = 1; x <= 8; ++x)
      if (board.at(x, y) == PieceCode(ChessPieceType::Pawn, White) && (y == 2 ? 3 : y) + moves >= 8) return true;
  return false;
}

int MaterialLead(const BoardState& board) {
  constexpr int values[] = {0, 1, 3, 3, 5, 9, 0};
  int lead = 0;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y)
      if (const std::int32_t v = board.at(x, y); v > 0) lead += SideOf(v) == Black ? values[TypeOf(v)] : -values[TypeOf(v)];
  return lead;
}

// The side that mates within MaxPuzzleMoves by the engine's line for
// `toMove`; Null when there is none.
int MatingSide(const authoring::EngineLine& line, ChessSide toMove) {
  if (!line.mate || line.score == 0 || std::abs(line.score) > MaxPuzzleMoves) return 0;
  return line.score > 0 ? toMove : Opponent(toMove);
}

// Judges a board where side `attacker` mates whoever moves; false when it
// is no puzzle of the ladder.
bool Judge(const BoardState& board, ChessSide attacker, Puzzle& p) {
  p.board = attacker == Black ? board : SwapSides(board);
  if (MaterialLead(p.board) > MaxLead) return false;
  p.m = MeasurePuzzle(p.board);
  if (!p.m.verdict.problem.empty() || Side2MayPromote(p.board, p.m.verdict.moves)) return false;
  p.canonical = CanonicalPlacement(p.board);
  return true;
}

// Whether the engine sees `attacker` mating within MaxPuzzleMoves on the
// board with `toMove` to move.
bool EngineSeesMate(authoring::UciEngine& engine, const Options& o, const BoardState& board, ChessSide toMove,
                    ChessSide attacker) {
  const auto lines = engine.Analyse(authoring::EngineFen(board, toMove), 1, o.nodes);
  return !lines.empty() && MatingSide(lines[0], toMove) == attacker;
}

// One game; returns the puzzles found on the way: positions of the game
// where a side mates whoever moves.
std::vector<Puzzle> PlayGame(authoring::UciEngine& engine, const Options& o, int game) {
  SplitMix random(o.seed * 0x100000001B3ull + static_cast<std::uint64_t>(game));
  // Half the games from the file-mirrored start, for more kinds of position.
  BoardState board = game % 2 == 0 ? authoring::StartBoard() : authoring::MirroredStartBoard();
  ChessSide side = game % 2 == 0 ? White : Black;
  const int openingPlies = 4 + static_cast<int>(random.Below(9));
  const double mistakes[3] = {0, 0.04 + 0.02 * static_cast<double>(random.Below(5)),
                              0.04 + 0.02 * static_cast<double>(random.Below(5))};
  std::vector<Puzzle> found;
  std::set<std::string> seen;
  auto consider = [&](const BoardState& b, ChessSide toMove, ChessSide attacker, int ply) {
      if (!PositionProblem(b).empty() || !EngineSeesMate(engine, o, b, toMove, attacker)) return;
      Puzzle p;
    p.game = game;
    p.ply = ply;
    if (Judge(b, attacker, p) && seen.insert(p.canonical).second) found.push_back(p);
  };
  for (int ply = 0; ply < 200 && static_cast<int>(found.size()) < CandidatesPerGame; ++ply) {
    if (LegalMoves(board, side).empty()) break;
    const auto lines = engine.Analyse(authoring::EngineFen(board, side), Lines, o.nodes);
    if (lines.empty()) break;
    if (const int attacker = MatingSide(lines[0], side); attacker != 0)
      consider(board, Opponent(side), static_cast<ChessSide>(attacker), ply);
    std::size_t pick = 0;
    if (ply < openingPlies) {
      std::size_t sound = 1;
      while (sound < lines.size() && !lines[sound].mate && lines[0].score - lines[sound].score <= 60) ++sound;
      pick = random.Below(sound);
    } else if (random.Chance(mistakes[side])) {
      pick = random.Below(std::min<std::size_t>(lines.size(), Lines));
    }
    SearchMove move;
    if (!authoring::FindEngineMove(board, side, lines[pick].move, move))
      throw std::runtime_error("the engine chose a move the rules do not allow: " + lines[pick].move);
    board = Apply(board, move);
    side = Opponent(side);
  }
  return found;
}

// The ladder: the hardest places filled first, where puzzles are rarest,
// each from the best-preferred puzzles that fit; then laid out by difficulty.
std::vector<Puzzle> Select(std::vector<Puzzle> all) {
  std::sort(all.begin(), all.end(), [](const Puzzle& a, const Puzzle& b) { return a.Preference() < b.Preference(); });
  std::vector<Puzzle> ladder;
  std::set<std::string> seen;
  std::map<int, std::vector<int>> plies;
  auto fits = [&](const Puzzle& p) {
    const std::vector<int>& from = plies[p.game];
    if (static_cast<int>(from.size()) >= MaxPerGame || seen.count(p.canonical)) return false;
    if (std::any_of(from.begin(), from.end(), [&](int ply) { return std::abs(ply - p.ply) < MinPlyApart; }))
      return false;
    return std::none_of(ladder.begin(), ladder.end(),
                        [&](const Puzzle& q) { return Overlap(p.board, q.board) > MaxOverlap; });
  };
  auto fill = [&](int n, int places, bool sharpOnly) {
    int taken = 0;
    for (const Puzzle& p : all)
      if (taken < places && p.N() == n && (p.Sharp() || !sharpOnly) && fits(p)) {
        plies[p.game].push_back(p.ply);
        seen.insert(p.canonical);
        ladder.push_back(p);
        ++taken;
      }
    return taken;
  };
  // Mates in five are the rarest: the last map may take them with more than
  // one right move, the only puzzles beyond mates in one that may.
  const int five = fill(5, MateInFivePlaces, false);
  const int one = fill(1, MateInOnePlaces, true);
  int left = Levels - five - one;
  left -= fill(4, left / 3, true);
  left -= fill(3, left / 2, true);
  for (int n : {2, 3, 4, 5}) left -= fill(n, left, true);
  // Short of sharp puzzles: the nearest to sharp, the longest first.
  for (int n : {5, 4, 3, 2}) left -= fill(n, left, false);
  std::sort(ladder.begin(), ladder.end(), [](const Puzzle& a, const Puzzle& b) {
    return std::make_tuple(a.m.difficulty, a.m.work, a.game, a.ply) < std::make_tuple(b.m.difficulty, b.m.work, b.game, b.ply);
  });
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
      std::cerr << "game " << g << ":";
      for (const Puzzle& p : found)
        std::cerr << " ply " << p.ply << " N=" << p.N() << " lead " << p.m.materialLead << " keys " << p.m.keys << "/"
                  << p.m.replies << ";";
      std::cerr << "\n";
    });

    std::vector<Puzzle> all;
    for (const auto& g : perGame) all.insert(all.end(), g.begin(), g.end());
    const std::vector<Puzzle> ladder = Select(all);
    std::map<int, int> perN, foundPerN;
    for (const Puzzle& p : all) ++foundPerN[p.N()];
    std::string text;
    int sharp = 0, even = 0, heavy = 0;
    for (const Puzzle& p : ladder) {
      ++perN[p.N()];
      sharp += p.Sharp();
      even += p.m.materialLead <= EvenLead;
      heavy += p.m.side2HasQueenOrRook;
      text += WriteLevelRecord(p.board) + "\n";
    }
    std::cerr << all.size() << " puzzles found:";
    for (auto [n, count] : foundPerN) std::cerr << " N=" << n << " x" << count;
    std::cerr << "; " << ladder.size() << " in the ladder:";
    for (auto [n, count] : perN) std::cerr << " N=" << n << " x" << count;
    std::cerr << ", " << sharp << " with one right move, " << even << " within +" << EvenLead << ", " << heavy
              << " with a queen or rook for side 2\n";
    if (static_cast<int>(ladder.size()) < Levels)
      std::cerr << "warning: fewer than " << Levels << " levels; play more games\n";
    authoring::WriteFileAtomically(o.out, text);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "make-levels: " << e.what() << "\n";
    return 1;
  }
}
