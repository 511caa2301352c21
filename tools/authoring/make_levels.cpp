// make-levels: builds the puzzle ladder, the "level" resource.
//
// The tool plays games with an analysing engine of modest strength on both
// sides, each side now and then taking one of the engine's lesser moves, so
// that the positions come from play in which both sides play well. While the
// material is even it also asks the engine, over every move of the side to
// move, which of them would be mated, and follows the mating line after each
// such blunder. Every position on the way where the engine sees a mate
// within five moves for either side, whoever is to move, is turned
// (SwapSides) so that the mating side is side 1 (the player), judged by the
// game's own rules and measured (the content library's puzzle measures).
// The ladder takes the puzzles with one right move, even material and
// little likeness to each other, and is laid out by difficulty. Same seed,
// same engine: same file.
//
//   make-levels --seed N --out FILE [--games N] [--jobs N] [--nodes N] [--blunder-nodes N] [--deep-nodes N]
//               [--engine PROGRAM]

#include <algorithm>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/mate_search.h"
#include "engine/split_mix.h"
#include "tools/authoring/engine_position.h"
#include "tools/authoring/engine_workers.h"
#include "tools/authoring/tool_options.h"
#include "tools/authoring/uci_engine.h"
#include "tools/authoring/write_file.h"
#include "tools/content/level_record.h"
#include "tools/content/puzzle_measures.h"
#include "tools/content/puzzle_rules.h"

using namespace Chess_Usercontrol;
using namespace chess_content;

namespace {

constexpr int Levels = 300;
constexpr int LevelsPerMap = 20;
// Places by N: mates in one fill the first two maps, mates in five the last;
// mates in four and three take at most so many of the rest, mates in two
// what is left.
constexpr int MateInOnePlaces = 2 * LevelsPerMap;
constexpr int MateInFivePlaces = LevelsPerMap;
constexpr int MostMateInFour = 60;
constexpr int MostMateInThree = 100;
// Places the rarer themes (see Puzzle::ThemeRank) may take before the even
// puzzles, and the most right moves each way they may have; places mates in
// four take before them too.
constexpr int MostRareThemes = 30;
constexpr int NearlySharp = 3;
constexpr int FewestMateInFour = 20;
// The most material side 1 may be ahead by, and the lead most puzzles keep within.
constexpr int MaxLead = 9;
constexpr int EvenLead = 3;
// No two puzzles of the ladder share more of their squares than this.
constexpr double MaxOverlap = 0.5;
// A game gives at most this many levels, and those some moves apart.
constexpr int MaxPerGame = 2;
constexpr int MinPlyApart = 6;
// A game ends once it has given this many candidates to choose from.
constexpr int CandidatesPerGame = 32;
// The engine's best lines each move is chosen from.
constexpr int Lines = 4;
// Where the game first shows a mate, the plies before it searched deeper.
constexpr int LookBack = 6;

struct Options {
  std::uint64_t seed = 1;
  int games = 9000;
  int jobs = 4;
  std::uint64_t nodes = 3000;          // a move of the game, and the check whoever moves
  std::uint64_t blunderNodes = 20000;  // the search over every move for blunders
  std::uint64_t deepNodes = 100000;    // the plies before the game first shows a mate
  std::string engine;
  std::string out;
};

// Where a candidate came from (see PlayGame).
enum class Source { Game, Blunder, Earlier };

struct Puzzle {
  int game = 0, ply = 0;
  Source source = Source::Game;
  BoardState board;
  PuzzleMeasures m;
  std::string canonical;

  int N() const { return m.verdict.moves; }
  // One right move: for a mate in one, at most two mating moves.
  bool Sharp() const { return N() == 1 ? m.keys <= 2 && m.replies <= 2 : m.keys == 1 && m.replies == 1; }
  // 0 even with a heavy piece left to side 2, 1 even, 2 a heavy piece, 3 neither.
  int Kind() const { return (m.materialLead > EvenLead ? 2 : 0) + (m.side2HasQueenOrRook ? 0 : 1); }
  // 0 for a theme few mates show, 1 for a quiet key move or a promotion, 2 for the rest.
  int ThemeRank() const {
    for (const char* rare : {"back-rank", "smothered", "queen-sacrifice"})
      if (m.themes.find(rare) != std::string::npos) return 0;
    return m.quietKey || m.themes.find("promotion") != std::string::npos ? 1 : 2;
  }
  // Taken first: sharp, even, side 2 with a heavy piece, a rarer theme.
  auto Preference() const { return std::make_tuple(!Sharp(), Kind(), ThemeRank(), game, ply); }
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
      if (const std::int32_t v = board.at(x, y); v > 0)
        lead += SideOf(v) == Black ? values[TypeOf(v)] : -values[TypeOf(v)];
  return lead;
}

int AttackerLead(const BoardState& board, ChessSide attacker) {
  return attacker == Black ? MaterialLead(board) : -MaterialLead(board);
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

// Whether the engine, searching `nodes`, sees `attacker` mating within
// MaxPuzzleMoves on the board with `toMove` to move.
bool EngineSeesMate(authoring::UciEngine& engine, std::uint64_t nodes, const BoardState& board, ChessSide toMove,
                    ChessSide attacker) {
  const auto lines = engine.Analyse(authoring::EngineFen(board, toMove), 1, nodes);
  return !lines.empty() && MatingSide(lines[0], toMove) == attacker;
}

// One game; returns the puzzles found on the way, positions where a side
// mates whoever moves, from three sources: the game's own positions; the
// positions along the mating lines that follow a move the side to move
// could blunder into a mate while the material is even; and, where the game
// first shows a mate, the positions a few plies before it, searched deeper,
// for the longer mates the engine's usual search does not see.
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
  // The engine saw `attacker` mate on `b` with the other side to move; it
  // must with `toMove` to move too before the game's own rules judge it.
  auto consider = [&](const BoardState& b, ChessSide toMove, ChessSide attacker, int ply, Source source,
                      std::uint64_t nodes) {
    if (!PositionProblem(b).empty() || !EngineSeesMate(engine, nodes, b, toMove, attacker)) return;
    Puzzle p;
    p.game = game;
    p.ply = ply;
    p.source = source;
    if (Judge(b, attacker, p) && seen.insert(p.canonical).second) found.push_back(p);
  };
  // The positions along the mating line after each blunder of `side` where
  // the attacker is at most EvenLead ahead.
  auto blunders = [&](int ply, std::size_t legal) {
    const ChessSide attacker = Opponent(side);
    for (const auto& line :
         engine.Analyse(authoring::EngineFen(board, side), static_cast<int>(legal), o.blunderNodes)) {
      if (MatingSide(line, side) != attacker) continue;
      BoardState b = board;
      ChessSide mover = side;
      for (const std::string& text : line.line) {
        MateMove m;
        if (!authoring::FindEngineMove(b, mover, text, m)) break;
        b = Apply(b, m);
        mover = Opponent(mover);
        if (LegalMoves(b, mover).empty()) break;
        if (AttackerLead(b, attacker) <= EvenLead)
          consider(b, Opponent(mover), attacker, ply, Source::Blunder, o.nodes);
      }
    }
  };
  std::vector<std::pair<BoardState, ChessSide>> history;
  bool mateSeen = false;
  for (int ply = 0; ply < 200 && static_cast<int>(found.size()) < CandidatesPerGame; ++ply) {
    history.emplace_back(board, side);
    const std::size_t legal = LegalMoves(board, side).size();
    if (legal == 0) break;
    const auto lines = engine.Analyse(authoring::EngineFen(board, side), Lines, o.nodes);
    if (lines.empty()) break;
    const int attacker = MatingSide(lines[0], side);
    if (attacker != 0) {
      consider(board, Opponent(side), static_cast<ChessSide>(attacker), ply, Source::Game, o.nodes);
      for (int back = 1; !mateSeen && back <= LookBack && back <= ply; ++back) {
        const auto& [b, toMove] = history[static_cast<std::size_t>(ply - back)];
        if (EngineSeesMate(engine, o.deepNodes, b, toMove, static_cast<ChessSide>(attacker)))
          consider(b, Opponent(toMove), static_cast<ChessSide>(attacker), ply - back, Source::Earlier, o.deepNodes);
      }
    } else if (ply >= openingPlies && AttackerLead(board, Opponent(side)) <= EvenLead) {
      blunders(ply, legal);
    }
    mateSeen = attacker != 0;
    std::size_t pick = 0;
    if (ply < openingPlies) {
      std::size_t sound = 1;
      while (sound < lines.size() && !lines[sound].mate && lines[0].score - lines[sound].score <= 60) ++sound;
      pick = random.Below(sound);
    } else if (random.Chance(mistakes[side])) {
      pick = random.Below(std::min<std::size_t>(lines.size(), Lines));
    }
    MateMove move;
    if (!authoring::FindEngineMove(board, side, lines[pick].move, move))
      throw std::runtime_error("the engine chose a move the rules do not allow: " + lines[pick].move);
    board = Apply(board, move);
    side = Opponent(side);
  }
  return found;
}

// The ladder: the hardest places filled first, where puzzles are rarest,
// each from the best-preferred puzzles that fit; the longer mates class by
// class, so that an even puzzle of any N goes before an uneven one; then
// laid out by difficulty.
std::vector<Puzzle> Select(std::vector<Puzzle> all) {
  std::sort(all.begin(), all.end(), [](const Puzzle& a, const Puzzle& b) { return a.Preference() < b.Preference(); });
  std::vector<Puzzle> ladder;
  std::set<std::string> seen;
  std::map<int, std::vector<int>> plies;
  std::map<int, int> perN;
  auto fits = [&](const Puzzle& p) {
    const std::vector<int>& from = plies[p.game];
    if (static_cast<int>(from.size()) >= MaxPerGame || seen.count(p.canonical)) return false;
    if (std::any_of(from.begin(), from.end(), [&](int ply) { return std::abs(ply - p.ply) < MinPlyApart; }))
      return false;
    return std::none_of(ladder.begin(), ladder.end(),
                        [&](const Puzzle& q) { return Overlap(p.board, q.board) > MaxOverlap; });
  };
  // Takes puzzles of N = n that pass `wanted` until N = n holds `most` in all.
  auto fill = [&](int n, int most, auto wanted) {
    for (const Puzzle& p : all)
      if (perN[n] < most && static_cast<int>(ladder.size()) < Levels && p.N() == n && wanted(p) && fits(p)) {
        plies[p.game].push_back(p.ply);
        seen.insert(p.canonical);
        ladder.push_back(p);
        ++perN[n];
      }
  };
  const auto any = [](const Puzzle&) { return true; };
  const auto sharp = [](const Puzzle& p) { return p.Sharp(); };
  // Mates in five are the rarest: the last map may take them with more than
  // one right move, the only puzzles beyond mates in one that may.
  fill(5, MateInFivePlaces, any);
  fill(1, MateInOnePlaces, sharp);
  // A few puzzles of the rarer themes whatever their material, so that the
  // ladder shows them: those with one right move first, then those with at
  // most NearlySharp right moves each way.
  for (int most : {1, NearlySharp}) {
    const auto rare = [&](const Puzzle& p) {
      const auto shown =
          std::count_if(ladder.begin(), ladder.end(), [](const Puzzle& q) { return q.ThemeRank() == 0; });
      return p.ThemeRank() == 0 && p.m.keys <= most && p.m.replies <= most && shown < MostRareThemes;
    };
    fill(4, MostMateInFour, rare);
    fill(3, MostMateInThree, rare);
    fill(2, Levels, rare);
  }
  // Some mates in four whatever their material, a step between three and five.
  fill(4, FewestMateInFour, sharp);
  for (int kind = 0; kind < 4; ++kind)
    for (auto [n, most] : {std::pair{4, MostMateInFour}, {3, MostMateInThree}, {2, Levels}})
      fill(n, most, [&](const Puzzle& p) { return p.Sharp() && p.Kind() == kind; });
  for (int n : {3, 4, 5}) fill(n, Levels, sharp);
  // Short of sharp puzzles: the nearest to sharp, the longest first.
  for (int n : {5, 4, 3, 2}) fill(n, Levels, any);
  std::sort(ladder.begin(), ladder.end(), [](const Puzzle& a, const Puzzle& b) {
    return std::make_tuple(a.m.difficulty, a.m.work, a.game, a.ply) <
           std::make_tuple(b.m.difficulty, b.m.work, b.game, b.ply);
  });
  return ladder;
}

Options ReadOptions(int argc, char** argv) {
  const authoring::ToolOptions t(argc, argv,
                                 {"seed", "games", "jobs", "nodes", "blunder-nodes", "deep-nodes", "engine", "out"});
  Options o;
  o.seed = t.Number("seed", o.seed);
  o.games = static_cast<int>(t.Number("games", static_cast<std::uint64_t>(o.games)));
  o.jobs = std::max(1, static_cast<int>(t.Number("jobs", static_cast<std::uint64_t>(o.jobs))));
  o.nodes = t.Number("nodes", o.nodes);
  o.blunderNodes = t.Number("blunder-nodes", o.blunderNodes);
  o.deepNodes = t.Number("deep-nodes", o.deepNodes);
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
        std::cerr << " "
                  << "GBE"[static_cast<int>(p.source)] << " ply " << p.ply << " N=" << p.N() << " lead "
                  << p.m.materialLead << " keys " << p.m.keys << "/" << p.m.replies << " heavy "
                  << p.m.side2HasQueenOrRook << " " << p.m.themes << ";";
      std::cerr << "\n";
    });

    std::vector<Puzzle> all;
    for (const auto& g : perGame) all.insert(all.end(), g.begin(), g.end());
    const std::vector<Puzzle> ladder = Select(all);
    std::map<int, int> perN, foundPerN;
    for (const Puzzle& p : all) ++foundPerN[p.N()];
    std::string text;
    int sharp = 0, even = 0, heavy = 0, bySource[3] = {};
    for (const Puzzle& p : ladder) {
      ++bySource[static_cast<int>(p.source)];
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
              << " with a queen or rook for side 2; " << bySource[0] << " from the games' own positions, "
              << bySource[1] << " from blunders, " << bySource[2] << " from the plies before a mate\n";
    if (static_cast<int>(ladder.size()) < Levels)
      std::cerr << "warning: fewer than " << Levels << " levels; play more games\n";
    authoring::WriteFileAtomically(o.out, text);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "make-levels: " << e.what() << "\n";
    return 1;
  }
}
