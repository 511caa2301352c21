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
// game's own rules and measured both ways round (the content library's
// puzzle measures); the boards one move back from the smaller ones are
// judged too. The ladder climbs whichever side moves first: it takes the
// puzzles with one right move at every turn both ways, even material and
// little likeness to each other, and is laid out by difficulty. Same seed,
// same engine: same file.
//
// With --cache FOLDER each game's candidates are kept there, and a game
// played before with the same settings is read back instead of played.
//
//   make-levels --seed N --out FILE [--games N] [--jobs N] [--nodes N] [--blunder-nodes N] [--deep-nodes N]
//               [--engine PROGRAM] [--cache FOLDER]

#include <algorithm>
#include <array>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/mate_search.h"
#include "engine/split_mix.h"
#include "tools/authoring/candidate_cache.h"
#include "tools/authoring/engine_position.h"
#include "tools/authoring/engine_workers.h"
#include "tools/authoring/tool_options.h"
#include "tools/authoring/uci_engine.h"
#include "tools/authoring/write_file.h"
#include "tools/content/level_record.h"
#include "tools/content/moves_back.h"
#include "tools/content/puzzle_measures.h"
#include "tools/content/puzzle_rules.h"

using namespace Chess_Usercontrol;
using namespace chess_content;

namespace {

constexpr int Levels = 300;
constexpr int LevelsPerMap = 20;
// Either way round, mates in one stand only on the first two maps and the
// last map holds mates in four or five; at least so many puzzles are mates
// in three or more.
constexpr int StartPlaces = 2 * LevelsPerMap;
constexpr int EndPlaces = LevelsPerMap;
constexpr int FewestDeep = 100;
// Places the rarer themes (see Puzzle::ThemeRank) may take before the even
// puzzles.
constexpr int MostRareThemes = 30;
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
// Candidates with at most so many pieces have their neighbours (the boards
// one move back) searched, each first within a small budget.
constexpr int NeighbourPieces = 12;
constexpr std::uint64_t NeighbourBudget = 200000;
constexpr int NeighbourHashBits = 18;
// Where the game first shows a mate, the plies before it searched deeper.
constexpr int LookBack = 6;
// The longest mate after a blunder whose line is followed.
constexpr int BlunderMateMoves = 8;

struct Options {
  std::uint64_t seed = 1;
  int games = 9000;
  int jobs = 4;
  std::uint64_t nodes = 3000;          // a move of the game, and the check whoever moves
  std::uint64_t blunderNodes = 20000;  // the search over every move for blunders
  std::uint64_t deepNodes = 100000;    // the plies before the game first shows a mate
  std::string engine;
  std::string out;
  std::string cache;
};

// Raised whenever PlayGame, or Neighbours, finds other candidates from the
// same games, so that a cache of the old ones is not read as the new.
constexpr int FinderVersion = 2;
constexpr int NeighbourVersion = 1;

std::string CacheSettings(const Options& o) {
  return "seed" + std::to_string(o.seed) + "-nodes" + std::to_string(o.nodes) + "-blunder" +
         std::to_string(o.blunderNodes) + "-deep" + std::to_string(o.deepNodes) + "-finder" +
         std::to_string(FinderVersion);
}

// Where a candidate came from (see PlayGame).
enum class Source { Game, Blunder, Earlier, Neighbour };

struct Puzzle {
  int game = 0, ply = 0;
  Source source = Source::Game;
  BoardState board;
  PuzzleMeasures m;
  std::string canonical;

  const OrientationMeasures& PlayerFirst() const { return m.playerFirst; }
  const OrientationMeasures& ComputerFirst() const { return m.computerFirst; }
  int Fewest() const { return std::min(PlayerFirst().moves, ComputerFirst().moves); }
  int Most() const { return std::max(PlayerFirst().moves, ComputerFirst().moves); }
  // Mates in one (one way round at least) go on the first maps, mates in
  // four or five both ways may go on the last.
  bool ForStart() const { return Fewest() == 1; }
  bool ForEnd() const { return Fewest() >= 4; }
  // One right move at each of the player's turns both ways; a mate in one
  // may have two mating moves.
  bool Sharp() const {
    const auto ways = Ways();
    return std::all_of(ways.begin(), ways.end(),
                       [](const OrientationMeasures* w) { return w->moves == 1 ? w->Keys() <= 2 : w->Sharp(); });
  }
  // 0 sharp, 1 sharp one way round, 2 neither.
  int Sharpness() const {
    if (Sharp()) return 0;
    return PlayerFirst().Sharp() || ComputerFirst().Sharp() ? 1 : 2;
  }
  bool Even() const { return std::max(PlayerFirst().materialLead, ComputerFirst().materialLead) <= EvenLead; }
  bool Heavy() const { return PlayerFirst().side2HasQueenOrRook && ComputerFirst().side2HasQueenOrRook; }
  // 0 even with a heavy piece left to side 2, 1 even, 2 a heavy piece, 3 neither.
  int Kind() const { return (Even() ? 0 : 2) + (Heavy() ? 0 : 1); }
  // 0 for a theme few mates show, 1 for a quiet key move or a promotion, 2 for the rest.
  int ThemeRank() const {
    int rank = 2;
    for (const OrientationMeasures* w : Ways()) {
      for (const char* rare : {"back-rank", "smothered", "queen-sacrifice"})
        if (w->themes.find(rare) != std::string::npos) return 0;
      if (w->quietKey || w->themes.find("promotion") != std::string::npos) rank = 1;
    }
    return rank;
  }
  // Taken first: sharp, even, side 2 with a heavy piece, a rarer theme.
  auto Preference() const { return std::make_tuple(Sharpness(), Kind(), ThemeRank(), game, ply); }

 private:
  std::array<const OrientationMeasures*, 2> Ways() const { return {&m.playerFirst, &m.computerFirst}; }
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

int PieceCount(const BoardState& board) {
  int count = 0;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y) count += board.at(x, y) > 0;
  return count;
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

// The side that mates within `most` moves by the engine's line for
// `toMove`; Null when there is none.
int MatingSide(const authoring::EngineLine& line, ChessSide toMove, int most = MaxPuzzleMoves) {
  if (!line.mate || line.score == 0 || std::abs(line.score) > most) return 0;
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
  // the attacker is at most EvenLead ahead and mates within MaxPuzzleMoves.
  // The blunder may give a longer mate, whose line reaches such positions
  // later: the deeper puzzles are among them.
  auto blunders = [&](int ply, std::size_t legal) {
    const ChessSide attacker = Opponent(side);
    for (const auto& line :
         engine.Analyse(authoring::EngineFen(board, side), static_cast<int>(legal), o.blunderNodes)) {
      if (MatingSide(line, side, BlunderMateMoves) != attacker) continue;
      BoardState b = board;
      ChessSide mover = side;
      int attackerMovesLeft = -line.score;
      for (const std::string& text : line.line) {
        MateMove m;
        if (!authoring::FindEngineMove(b, mover, text, m)) break;
        b = Apply(b, m);
        if (mover == attacker) --attackerMovesLeft;
        mover = Opponent(mover);
        if (LegalMoves(b, mover).empty()) break;
        if (attackerMovesLeft <= MaxPuzzleMoves && AttackerLead(b, attacker) <= EvenLead)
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

constexpr char SourceLetters[] = "GBEN";

std::vector<authoring::CachedCandidate> ToCache(const std::vector<Puzzle>& found) {
  std::vector<authoring::CachedCandidate> cached;
  for (const Puzzle& p : found)
    cached.push_back({SourceLetters[static_cast<int>(p.source)], p.ply, WriteLevelRecord(p.board)});
  return cached;
}

// A game's candidates read back, judged and measured again: the measures
// may have changed since the game was played.
std::vector<Puzzle> FromCache(const std::vector<authoring::CachedCandidate>& cached, int game) {
  std::vector<Puzzle> found;
  for (const authoring::CachedCandidate& c : cached) {
    const RecordReading r = ReadLevelRecord(c.record);
    const char* letter = std::strchr(SourceLetters, c.source);
    if (!r.problem.empty() || letter == nullptr || c.source == '\0') continue;
    Puzzle p;
    p.game = game;
    p.ply = c.ply;
    p.source = static_cast<Source>(letter - SourceLetters);
    if (Judge(r.board, Black, p)) found.push_back(p);
  }
  return found;
}

// The boards one move back from a game's smaller candidates, by either
// side, that are puzzles of two moves or more both ways. A puzzle's
// neighbours are often puzzles too, some with a longer line or one right
// move where it had several; the long endgame mates, which are rarely
// sharp, have the most of them. A quick search with a small budget sets
// aside the boards that are mates in one or that side 2 escapes before the
// full judgement.
std::vector<Puzzle> Neighbours(const std::vector<Puzzle>& found) {
  std::vector<Puzzle> near;
  std::set<std::string> seen;
  for (const Puzzle& p : found) seen.insert(p.canonical);
  MateSearch search(NeighbourHashBits);
  for (const Puzzle& base : found) {
    if (PieceCount(base.board) > NeighbourPieces) continue;
    for (ChessSide mover : {Black, White})
      for (const BoardState& b : BoardsOneMoveBack(base.board, mover)) {
        if (!PositionProblem(b).empty() || !seen.insert(CanonicalPlacement(b)).second) continue;
        search.LimitNodes(NeighbourBudget);
        try {
          if (search.MateWithAttackerToMove(b, Black, 1) != 0 ||
              search.MateWithDefenderToMove(b, Black, MaxPuzzleMoves) == 0)
            continue;
        } catch (const NodeLimitReached&) {
          continue;
        }
        Puzzle p;
        p.game = base.game;
        p.ply = base.ply;
        p.source = Source::Neighbour;
        if (Judge(b, Black, p) && p.Fewest() >= 2) near.push_back(p);
      }
  }
  return near;
}

// The ladder: the places where puzzles are rarest filled first, each from
// the best-preferred puzzles that fit. The last map takes mates in four or
// five both ways, the first two maps the mates in one; between them, mates
// in two or more both ways, the deeper ones first until each way round has
// FewestDeep of three or more, class by class so that an even puzzle goes
// before an uneven one. Each part is laid out by difficulty.
std::vector<Puzzle> Select(std::vector<Puzzle> all) {
  std::sort(all.begin(), all.end(), [](const Puzzle& a, const Puzzle& b) { return a.Preference() < b.Preference(); });
  std::vector<Puzzle> start, middle, end;
  std::set<std::string> seen;
  std::map<int, std::vector<int>> plies;
  const auto taken = [&] { return start.size() + middle.size() + end.size(); };
  auto fits = [&](const Puzzle& p) {
    const std::vector<int>& from = plies[p.game];
    if (static_cast<int>(from.size()) >= MaxPerGame || seen.count(p.canonical)) return false;
    if (std::any_of(from.begin(), from.end(), [&](int ply) { return std::abs(ply - p.ply) < MinPlyApart; }))
      return false;
    for (const std::vector<Puzzle>* part : {&start, &middle, &end})
      if (std::any_of(part->begin(), part->end(),
                      [&](const Puzzle& q) { return Overlap(p.board, q.board) > MaxOverlap; }))
        return false;
    return true;
  };
  // Takes puzzles that pass `wanted` into `part` while it holds fewer than `most`.
  auto fill = [&](std::vector<Puzzle>& part, std::size_t most, auto wanted) {
    for (const Puzzle& p : all)
      if (part.size() < most && taken() < static_cast<std::size_t>(Levels) && wanted(p) && fits(p)) {
        plies[p.game].push_back(p.ply);
        seen.insert(p.canonical);
        part.push_back(p);
      }
  };
  const std::size_t middlePlaces = Levels - StartPlaces - EndPlaces;
  const auto deepCount = [&](bool playerFirst) {
    int count = 0;
    for (const std::vector<Puzzle>* part : {&start, &middle, &end})
      for (const Puzzle& q : *part) count += (playerFirst ? q.PlayerFirst() : q.ComputerFirst()).moves >= 3;
    return count;
  };
  // Whether a puzzle of the middle adds to a way round still short of deep ones.
  const auto deepWanted = [&](const Puzzle& p) {
    return (p.PlayerFirst().moves >= 3 && deepCount(true) < FewestDeep) ||
           (p.ComputerFirst().moves >= 3 && deepCount(false) < FewestDeep);
  };
  const auto middleFit = [](const Puzzle& p) { return p.Fewest() >= 2; };
  // Sharp puzzles first, then those sharp one way round, then the rest.
  for (int sharpness = 0; sharpness <= 2; ++sharpness) {
    const auto sharp = [&](const Puzzle& p) { return p.Sharpness() <= sharpness; };
    fill(end, EndPlaces, [&](const Puzzle& p) { return sharp(p) && p.ForEnd(); });
    // The first maps start with mates in one both ways.
    for (int most = 1; most <= MaxPuzzleMoves; ++most)
      fill(start, StartPlaces, [&](const Puzzle& p) { return sharp(p) && p.ForStart() && p.Most() <= most; });
    fill(middle, MostRareThemes, [&](const Puzzle& p) { return sharp(p) && middleFit(p) && p.ThemeRank() == 0; });
    for (int kind = 0; kind < 4; ++kind)
      fill(middle, middlePlaces, [&](const Puzzle& p) {
        return sharp(p) && middleFit(p) && p.Kind() == kind && p.Fewest() >= 3 && deepWanted(p);
      });
    for (int kind = 0; kind < 4; ++kind)
      fill(middle, middlePlaces,
           [&](const Puzzle& p) { return sharp(p) && middleFit(p) && p.Kind() == kind && deepWanted(p); });
    for (int kind = 0; kind < 4; ++kind)
      fill(middle, middlePlaces, [&](const Puzzle& p) { return sharp(p) && middleFit(p) && p.Kind() == kind; });
  }
  const auto byDifficulty = [](const Puzzle& a, const Puzzle& b) {
    return std::make_tuple(a.m.difficulty, a.m.work, a.game, a.ply) <
           std::make_tuple(b.m.difficulty, b.m.work, b.game, b.ply);
  };
  std::vector<Puzzle> ladder;
  for (std::vector<Puzzle>* part : {&start, &middle, &end}) {
    std::sort(part->begin(), part->end(), byDifficulty);
    ladder.insert(ladder.end(), part->begin(), part->end());
  }
  return ladder;
}

Options ReadOptions(int argc, char** argv) {
  const authoring::ToolOptions t(
      argc, argv, {"seed", "games", "jobs", "nodes", "blunder-nodes", "deep-nodes", "engine", "out", "cache"});
  Options o;
  o.seed = t.Number("seed", o.seed);
  o.games = static_cast<int>(t.Number("games", static_cast<std::uint64_t>(o.games)));
  o.jobs = std::max(1, static_cast<int>(t.Number("jobs", static_cast<std::uint64_t>(o.jobs))));
  o.nodes = t.Number("nodes", o.nodes);
  o.blunderNodes = t.Number("blunder-nodes", o.blunderNodes);
  o.deepNodes = t.Number("deep-nodes", o.deepNodes);
  o.engine = t.Text("engine", authoring::DefaultEngine);
  o.out = t.Required("out");
  o.cache = t.Text("cache", "");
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
    const authoring::CandidateCache cache(o.cache, CacheSettings(o)),
        neighbourCache(o.cache, CacheSettings(o) + "-neighbours" + std::to_string(NeighbourVersion));
    authoring::OnWorkers(o.engine, o.jobs, games, [&](authoring::UciEngine& engine, int g) {
      std::vector<Puzzle>& found = perGame[static_cast<std::size_t>(g)];
      if (const auto cached = cache.Load(g)) {
        found = FromCache(*cached, g);
      } else {
        found = PlayGame(engine, o, g);
        cache.Store(g, ToCache(found));
      }
      std::vector<Puzzle> near;
      if (const auto cached = neighbourCache.Load(g)) {
        near = FromCache(*cached, g);
      } else {
        near = Neighbours(found);
        neighbourCache.Store(g, ToCache(near));
      }
      found.insert(found.end(), near.begin(), near.end());
      std::lock_guard lock(log);
      std::cerr << "game " << g << ":";
      for (const Puzzle& p : found) {
        std::cerr << " " << SourceLetters[static_cast<int>(p.source)] << " ply " << p.ply;
        for (const OrientationMeasures* w : {&p.PlayerFirst(), &p.ComputerFirst()})
          std::cerr << (w == &p.PlayerFirst() ? " player first N=" : ", computer first N=") << w->moves << " lead "
                    << w->materialLead << " right " << RightMoves(*w) << " heavy " << w->side2HasQueenOrRook << " "
                    << w->themes;
        std::cerr << ";";
      }
      std::cerr << "\n";
    });

    std::vector<Puzzle> all;
    for (const auto& g : perGame) all.insert(all.end(), g.begin(), g.end());
    const std::vector<Puzzle> ladder = Select(all);
    std::map<std::pair<int, int>, int> foundPerN, perN;
    for (const Puzzle& p : all) ++foundPerN[{p.PlayerFirst().moves, p.ComputerFirst().moves}];
    std::string text;
    int sharp = 0, even = 0, heavy = 0, bySource[4] = {};
    for (const Puzzle& p : ladder) {
      ++bySource[static_cast<int>(p.source)];
      ++perN[{p.PlayerFirst().moves, p.ComputerFirst().moves}];
      sharp += p.Sharp();
      even += p.Even();
      heavy += p.Heavy();
      text += WriteLevelRecord(p.board) + "\n";
    }
    // N each way, player first then computer first.
    const auto shares = [](const std::map<std::pair<int, int>, int>& counts) {
      std::string out;
      for (auto [n, count] : counts)
        out += " " + std::to_string(n.first) + "/" + std::to_string(n.second) + " x" + std::to_string(count);
      return out;
    };
    std::cerr << all.size() << " puzzles found, N player first/computer first:" << shares(foundPerN) << "\n"
              << ladder.size() << " in the ladder:" << shares(perN) << "\n"
              << sharp << " with one right move at every turn both ways, " << even << " within +" << EvenLead
              << " both ways, " << heavy << " with a queen or rook for side 2; " << bySource[0]
              << " from the games' own positions, " << bySource[1] << " from blunders, " << bySource[2]
              << " from the plies before a mate, " << bySource[3] << " one move back from those\n";
    if (static_cast<int>(ladder.size()) < Levels)
      std::cerr << "warning: fewer than " << Levels << " levels; play more games\n";
    authoring::WriteFileAtomically(o.out, text);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "make-levels: " << e.what() << "\n";
    return 1;
  }
}
