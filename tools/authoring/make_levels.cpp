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
// judged too, and so are the boards one capture back from those where side
// 1 is far ahead, with side 2's piece put back. The ladder climbs whichever
// side moves first: each way round it aims at one right move at every turn,
// even material, side 2 with a queen or a rook and enough deep mates, with
// little likeness between puzzles, and is laid out by difficulty. Same seed,
// same engine: same file.
//
// With --cache FOLDER each game's candidates are kept there, and a game
// played before with the same settings is read back instead of played.
//
//   make-levels --seed N --out FILE [--games N] [--jobs N] [--nodes N] [--blunder-nodes N] [--deep-nodes N]
//               [--neighbour-pieces N] [--engine PROGRAM] [--cache FOLDER]

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <numeric>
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
// Of the first maps' mates in one, at most so many by a promotion.
constexpr int StartPromotions = 6;
constexpr int EndPlaces = LevelsPerMap;
constexpr int FewestDeep = 100;
// At least so many puzzles keep side 1 within EvenLead each way round, and
// so many leave side 2 a queen or a rook.
constexpr int FewestEven = 180;
constexpr int FewestHeavy = 150;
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
// Candidates with at most so many pieces have the boards one capture back
// searched (their neighbours, the boards one move back, up to
// --neighbour-pieces), each first within a small budget.
constexpr int TakenBackPieces = 12;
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
  // The candidates whose neighbours are searched, by their number of pieces:
  // the blunders in the middlegame give even puzzles where side 2 keeps a
  // queen or a rook, which the smaller boards are short of.
  int neighbourPieces = 12;
  std::string engine;
  std::string out;
  std::string cache;
};

// Raised whenever PlayGame, or Neighbours, finds other candidates from the
// same games, so that a cache of the old ones is not read as the new.
constexpr int FinderVersion = 2;
constexpr int NeighbourVersion = 1;
constexpr int TakenBackVersion = 1;

std::string CacheSettings(const Options& o) {
  return "seed" + std::to_string(o.seed) + "-nodes" + std::to_string(o.nodes) + "-blunder" +
         std::to_string(o.blunderNodes) + "-deep" + std::to_string(o.deepNodes) + "-finder" +
         std::to_string(FinderVersion);
}

// The neighbours' cache: another piece limit finds other neighbours. The
// folder of the default limit keeps the name it had before there was a choice.
std::string NeighbourSettings(const Options& o) {
  return CacheSettings(o) + "-neighbours" + std::to_string(NeighbourVersion) +
         (o.neighbourPieces == Options{}.neighbourPieces ? "" : "-pieces" + std::to_string(o.neighbourPieces));
}

// Where a candidate came from (see PlayGame).
enum class Source { Game, Blunder, Earlier, Neighbour, TakenBack };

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
  bool Sharp() const { return SharpWay(true) && SharpWay(false); }
  // One right move at each turn one way round; a mate in one may have two.
  bool SharpWay(bool playerFirst) const {
    const OrientationMeasures& w = playerFirst ? PlayerFirst() : ComputerFirst();
    return w.moves == 1 ? w.Keys() <= 2 : w.Sharp();
  }
  // 0 sharp, 1 sharp one way round, 2 neither.
  int Sharpness() const {
    if (Sharp()) return 0;
    return SharpWay(true) || SharpWay(false) ? 1 : 2;
  }
  bool Even() const { return std::max(PlayerFirst().materialLead, ComputerFirst().materialLead) <= EvenLead; }
  bool Heavy() const { return PlayerFirst().side2HasQueenOrRook && ComputerFirst().side2HasQueenOrRook; }
  // 0 even with a heavy piece left to side 2, 1 even, 2 a heavy piece, 3 neither.
  int Kind() const { return (Even() ? 0 : 2) + (Heavy() ? 0 : 1); }
  // A promotion on the winning line, either way round.
  bool Promotes() const {
    return PlayerFirst().themes.find("promotion") != std::string::npos ||
           ComputerFirst().themes.find("promotion") != std::string::npos;
  }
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

constexpr char SourceLetters[] = "GBENT";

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

// The boards `earlier` gives for each of a game's smaller candidates that
// are puzzles of two moves or more both ways. A quick search with a small
// budget sets aside the boards that are mates in one or that side 2 escapes
// before the full judgement.
template <class Earlier>
std::vector<Puzzle> Near(const std::vector<Puzzle>& found, Source source, int mostPieces, Earlier earlier) {
  std::vector<Puzzle> near;
  std::set<std::string> seen;
  for (const Puzzle& p : found) seen.insert(p.canonical);
  MateSearch search(NeighbourHashBits);
  for (const Puzzle& base : found) {
    if (PieceCount(base.board) > mostPieces) continue;
    for (const BoardState& b : earlier(base)) {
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
      p.source = source;
      if (Judge(b, Black, p) && p.Fewest() >= 2) near.push_back(p);
    }
  }
  return near;
}

// The boards one move back, by either side. A puzzle's neighbours are often
// puzzles too, some with a longer line or one right move where it had
// several; the long endgame mates, which are rarely sharp, have the most.
std::vector<Puzzle> Neighbours(const std::vector<Puzzle>& found, int mostPieces) {
  return Near(found, Source::Neighbour, mostPieces, [](const Puzzle& base) {
    std::vector<BoardState> boards = BoardsOneMoveBack(base.board, Black);
    for (BoardState& b : BoardsOneMoveBack(base.board, White)) boards.push_back(b);
    return boards;
  });
}

// Where side 1 is more than EvenLead ahead, the boards one capture of its
// back, with what side 2 lost put back so that the lead is within EvenLead:
// the same mates with side 2's material restored, which the even puzzles
// are short of.
std::vector<Puzzle> TakenBack(const std::vector<Puzzle>& found) {
  return Near(found, Source::TakenBack, TakenBackPieces, [](const Puzzle& base) {
    constexpr ChessPieceType Taken[] = {ChessPieceType::Pawn, ChessPieceType::Knight, ChessPieceType::Bishop,
                                        ChessPieceType::Rook, ChessPieceType::Queen};
    std::vector<BoardState> boards;
    if (MaterialLead(base.board) <= EvenLead) return boards;
    for (BoardState& b : BoardsOneCaptureBack(base.board, Black, Taken))
      if (MaterialLead(b) <= EvenLead) boards.push_back(b);
    return boards;
  });
}

// Each puzzle's rank among `part` by its difficulty one way round.
std::vector<double> Ranks(const std::vector<Puzzle>& part, bool playerFirst) {
  std::vector<double> difficulty;
  for (const Puzzle& p : part) difficulty.push_back((playerFirst ? p.PlayerFirst() : p.ComputerFirst()).difficulty);
  return chess_content::Ranks(difficulty);
}

// Lays a part of the ladder out by difficulty both ways round: by the sum of
// its ranks each way, so that the puzzles climb whichever side moves first.
void LayOut(std::vector<Puzzle>& part) {
  const std::vector<double> player = Ranks(part, true), computer = Ranks(part, false);
  std::vector<std::size_t> order(part.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
    const Puzzle &a = part[i], &b = part[j];
    return std::make_tuple(player[i] + computer[i], a.m.difficulty, a.m.work, a.game, a.ply) <
           std::make_tuple(player[j] + computer[j], b.m.difficulty, b.m.work, b.game, b.ply);
  });
  std::vector<Puzzle> laid;
  for (std::size_t i : order) laid.push_back(part[i]);
  part = std::move(laid);
}

// What a ladder is measured by each way round (0 player first, 1 computer
// first): its puzzles of N >= 2, those of them with one right move at every
// turn and those with one key move, the deep ones (N >= 3), those within
// EvenLead and those where side 2 keeps a queen or a rook.
struct Tally {
  int longer[2] = {}, sharp[2] = {}, oneKey[2] = {}, deep[2] = {}, even[2] = {}, heavy[2] = {};

  void Count(const Puzzle& p, int sign) {
    for (int way = 0; way < 2; ++way) {
      const OrientationMeasures& w = way == 0 ? p.PlayerFirst() : p.ComputerFirst();
      longer[way] += sign * (w.moves >= 2);
      sharp[way] += sign * (w.moves >= 2 && w.Sharp());
      oneKey[way] += sign * (w.moves >= 2 && w.Keys() == 1);
      deep[way] += sign * (w.moves >= 3);
      even[way] += sign * (w.materialLead <= EvenLead);
      heavy[way] += sign * w.side2HasQueenOrRook;
    }
  }
  // How many puzzles the ladder is short of its aims, each way round: nine
  // in ten longer puzzles sharp and as many with one key move, FewestDeep
  // deep, FewestEven even and FewestHeavy heavy. A puzzle short of the sharp
  // share counts half as much as one short of the others: a pool of a few
  // thousand games meets those, and the sharp share takes what is left.
  double Shortfall() const {
    double shortfall = 0;
    for (int way = 0; way < 2; ++way)
      shortfall += 0.5 * std::max(0.0, 0.9 * longer[way] - sharp[way]) +
                   std::max(0.0, 0.9 * longer[way] - oneKey[way]) + std::max(0, FewestDeep - deep[way]) +
                   std::max(0, FewestEven - even[way]) + std::max(0, FewestHeavy - heavy[way]);
    return shortfall;
  }
  // The shortfall, less a little for each sharp and even puzzle, so that
  // of two ladders as close to the aims the one with more of them costs less.
  double Cost() const { return Shortfall() - 1e-4 * (sharp[0] + sharp[1] + even[0] + even[1]); }
};

// Once the ladder is full, puzzles of the pool in place of those of the
// middle and the last map, to bring the ladder closer to its aims (see
// Tally). A puzzle comes in only where it clashes with no other of the
// ladder; `clash` tells two puzzles that may not both be in it. First
// AnnealSteps random exchanges, each kept when it costs less or, less and
// less often as the steps go on, a little more, so that the ladder can leave
// a corner no single exchange improves; then, from the cheapest ladder seen,
// every exchange that costs less, pass after pass until none does. The
// random numbers come from a fixed seed: the same pool gives the same ladder.
template <class Clash>
void Improve(const std::vector<Puzzle>& all, const std::vector<Puzzle>& start, std::vector<Puzzle>& middle,
             std::vector<Puzzle>& end, Clash clash) {
  constexpr int AnnealSteps = 400000;
  constexpr double HotCost = 0.5, ColdCost = 0.01;
  Tally tally;
  std::map<int, int> perGame;
  for (const std::vector<Puzzle>* part : std::initializer_list<const std::vector<Puzzle>*>{&start, &middle, &end})
    for (const Puzzle& q : *part) {
      tally.Count(q, 1);
      ++perGame[q.game];
    }
  std::vector<const Puzzle*> pool;
  for (const Puzzle& p : all)
    if (p.Fewest() >= 2 && std::none_of(start.begin(), start.end(), [&](const Puzzle& q) { return clash(p, q); }))
      pool.push_back(&p);
  std::vector<Puzzle*> places;
  for (Puzzle& q : middle) places.push_back(&q);
  for (Puzzle& q : end) places.push_back(&q);
  if (pool.empty() || places.empty()) return;
  const auto inEnd = [&](const Puzzle* q) { return q >= end.data() && q < end.data() + end.size(); };
  // The one place of the ladder p clashes with, or none; false when more.
  const auto clashing = [&](const Puzzle& p, Puzzle*& place) {
    place = nullptr;
    for (Puzzle* q : places)
      if (clash(p, *q)) {
        if (place != nullptr) return false;
        place = q;
      }
    return true;
  };
  // The tally with p in q's place; false where p may not go.
  const auto exchanged = [&](const Puzzle& p, const Puzzle* q, Tally& after) {
    if ((inEnd(q) && !p.ForEnd()) || perGame[p.game] - (q->game == p.game) >= MaxPerGame) return false;
    after = tally;
    after.Count(*q, -1);
    after.Count(p, 1);
    return true;
  };
  const auto exchange = [&](const Puzzle& p, Puzzle* q, const Tally& after) {
    --perGame[q->game];
    ++perGame[p.game];
    *q = p;
    tally = after;
  };
  SplitMix random(1);
  std::vector<Puzzle> bestMiddle = middle, bestEnd = end;
  Tally best = tally;
  for (int step = 0; step < AnnealSteps; ++step) {
    const double heat = HotCost * std::pow(ColdCost / HotCost, static_cast<double>(step) / AnnealSteps);
    const Puzzle& p = *pool[random.Below(pool.size())];
    Puzzle* q = nullptr;
    Tally after;
    if (!clashing(p, q)) continue;
    if (q == nullptr) q = places[random.Below(places.size())];
    if (!exchanged(p, q, after)) continue;
    const double rise = after.Cost() - tally.Cost();
    if (rise > 0 && !random.Chance(std::exp(-rise / heat))) continue;
    exchange(p, q, after);
    if (tally.Cost() < best.Cost()) {
      best = tally;
      bestMiddle = middle;
      bestEnd = end;
    }
  }
  middle = bestMiddle;
  end = bestEnd;
  tally = best;
  perGame.clear();
  for (const std::vector<Puzzle>* part : std::initializer_list<const std::vector<Puzzle>*>{&start, &middle, &end})
    for (const Puzzle& q : *part) ++perGame[q.game];
  for (bool changed = true; changed;) {
    changed = false;
    for (const Puzzle* p : pool) {
      Puzzle* only = nullptr;
      if (!clashing(*p, only)) continue;
      Puzzle* out = nullptr;
      Tally cheapest = tally, after;
      for (Puzzle* q : places)
        if ((only == nullptr || q == only) && exchanged(*p, q, after) && after.Cost() < cheapest.Cost() - 1e-9) {
          cheapest = after;
          out = q;
        }
      if (out == nullptr) continue;
      exchange(*p, out, cheapest);
      changed = true;
    }
  }
}

// The ladder: the places where puzzles are rarest filled first, each from
// the best-preferred puzzles that fit. The last map takes mates in four or
// five both ways, the first two maps the mates in one; between them, mates
// in two or more both ways, the deeper ones first until each way round has
// FewestDeep of three or more, class by class so that an even puzzle goes
// before an uneven one. Improve then exchanges puzzles of the middle and the
// last map for others of the pool that bring the ladder closer to its aims
// each way round, and each part is laid out by difficulty both ways round.
std::vector<Puzzle> Select(std::vector<Puzzle> all) {
  std::sort(all.begin(), all.end(), [](const Puzzle& a, const Puzzle& b) { return a.Preference() < b.Preference(); });
  std::vector<Puzzle> start, middle, end;
  const auto taken = [&] { return start.size() + middle.size() + end.size(); };
  // Whether `q` keeps `p` out of the ladder: the same position or too alike,
  // or too near it in the same game.
  const auto clash = [](const Puzzle& p, const Puzzle& q) {
    return p.canonical == q.canonical || Overlap(p.board, q.board) > MaxOverlap ||
           (p.game == q.game && std::abs(p.ply - q.ply) < MinPlyApart);
  };
  const auto fromGame = [&](int game) {
    int count = 0;
    for (const std::vector<Puzzle>* part : {&start, &middle, &end})
      count +=
          static_cast<int>(std::count_if(part->begin(), part->end(), [&](const Puzzle& q) { return q.game == game; }));
    return count;
  };
  auto fits = [&](const Puzzle& p) {
    if (fromGame(p.game) >= MaxPerGame) return false;
    for (const std::vector<Puzzle>* part : {&start, &middle, &end})
      if (std::any_of(part->begin(), part->end(), [&](const Puzzle& q) { return clash(p, q); })) return false;
    return true;
  };
  // Takes puzzles that pass `wanted` into `part` while it holds fewer than `most`.
  auto fill = [&](std::vector<Puzzle>& part, std::size_t most, auto wanted) {
    for (const Puzzle& p : all)
      if (part.size() < most && taken() < static_cast<std::size_t>(Levels) && wanted(p) && fits(p)) part.push_back(p);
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
  const auto promotions = [&] {
    return static_cast<int>(std::count_if(start.begin(), start.end(), [](const Puzzle& q) { return q.Promotes(); }));
  };
  // Puzzles of N >= 2 one way round that are not sharp that way.
  const auto blunt = [&](bool playerFirst) {
    int count = 0;
    for (const std::vector<Puzzle>* part : {&start, &middle, &end})
      for (const Puzzle& q : *part) {
        const OrientationMeasures& w = playerFirst ? q.PlayerFirst() : q.ComputerFirst();
        count += w.moves >= 2 && !w.Sharp();
      }
    return count;
  };
  // Sharp puzzles first; then those sharp one way round, each while the
  // other way has no more puzzles that are not sharp than this way; then
  // those sharp one way round whatever; then the rest.
  for (int tier = 0; tier < 4; ++tier) {
    const auto sharp = [&](const Puzzle& p) {
      switch (tier) {
        case 0: return p.Sharp();
        case 1:
          return (p.SharpWay(true) && blunt(false) <= blunt(true)) ||
                 (p.SharpWay(false) && blunt(true) <= blunt(false));
        case 2: return p.Sharpness() <= 1;
        default: return true;
      }
    };
    fill(end, EndPlaces, [&](const Puzzle& p) { return sharp(p) && p.ForEnd(); });
    // The first maps start with mates in one both ways, the rarer themes
    // first, and few of them by a promotion, so that they do not all look
    // alike.
    fill(start, StartPlaces, [&](const Puzzle& p) { return sharp(p) && p.ForStart() && p.ThemeRank() == 0; });
    for (int most = 1; most <= MaxPuzzleMoves; ++most)
      fill(start, StartPlaces, [&](const Puzzle& p) {
        return sharp(p) && p.ForStart() && p.Most() <= most && (!p.Promotes() || promotions() < StartPromotions);
      });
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
  Improve(all, start, middle, end, clash);
  std::vector<Puzzle> ladder;
  for (std::vector<Puzzle>* part : {&start, &middle, &end}) {
    LayOut(*part);
    ladder.insert(ladder.end(), part->begin(), part->end());
  }
  return ladder;
}

Options ReadOptions(int argc, char** argv) {
  const authoring::ToolOptions t(
      argc, argv,
      {"seed", "games", "jobs", "nodes", "blunder-nodes", "deep-nodes", "neighbour-pieces", "engine", "out", "cache"});
  Options o;
  o.seed = t.Number("seed", o.seed);
  o.games = static_cast<int>(t.Number("games", static_cast<std::uint64_t>(o.games)));
  o.jobs = std::max(1, static_cast<int>(t.Number("jobs", static_cast<std::uint64_t>(o.jobs))));
  o.nodes = t.Number("nodes", o.nodes);
  o.blunderNodes = t.Number("blunder-nodes", o.blunderNodes);
  o.deepNodes = t.Number("deep-nodes", o.deepNodes);
  o.neighbourPieces = static_cast<int>(t.Number("neighbour-pieces", static_cast<std::uint64_t>(o.neighbourPieces)));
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
    const authoring::CandidateCache cache(o.cache, CacheSettings(o)), neighbourCache(o.cache, NeighbourSettings(o)),
        takenBackCache(o.cache, CacheSettings(o) + "-takenback" + std::to_string(TakenBackVersion));
    // A game's candidates from `kept`, or else made and kept there.
    const auto cachedOr = [](const authoring::CandidateCache& kept, int g, auto make) {
      if (const auto cached = kept.Load(g)) return FromCache(*cached, g);
      std::vector<Puzzle> made = make();
      kept.Store(g, ToCache(made));
      return made;
    };
    authoring::OnWorkers(o.engine, o.jobs, games, [&](authoring::UciEngine& engine, int g) {
      std::vector<Puzzle>& found = perGame[static_cast<std::size_t>(g)];
      found = cachedOr(cache, g, [&] { return PlayGame(engine, o, g); });
      const std::vector<Puzzle> near =
          cachedOr(neighbourCache, g, [&] { return Neighbours(found, o.neighbourPieces); });
      const std::vector<Puzzle> taken = cachedOr(takenBackCache, g, [&] { return TakenBack(found); });
      found.insert(found.end(), near.begin(), near.end());
      found.insert(found.end(), taken.begin(), taken.end());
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
    int sharp = 0, even = 0, heavy = 0, bySource[5] = {};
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
              << " from the plies before a mate, " << bySource[3] << " one move back from those, " << bySource[4]
              << " one capture back\n";
    Tally tally;
    for (const Puzzle& p : ladder) tally.Count(p, 1);
    for (int way = 0; way < 2; ++way)
      std::cerr << (way == 0 ? "player first: " : "computer first: ") << tally.sharp[way] << " of " << tally.longer[way]
                << " longer puzzles sharp, " << tally.oneKey[way] << " with one key move, " << tally.deep[way]
                << " of N >= 3, " << tally.even[way] << " within +" << EvenLead << ", " << tally.heavy[way]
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
