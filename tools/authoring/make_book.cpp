// make-book: builds the opening book, the "book" resource.
//
// Two parts. The openings: the first plies of one-player games from each
// start the game uses (the standard start with the computer opening, its
// key reading "b"; the standard and the file-mirrored start with the player
// opening and the computer answering, its keys reading "w"), with
// the player's likely replies taken as the analysing engine's best few and
// the computer's replies its best few within a small margin, the better ones
// repeated more often. The puzzles: along the winning lines of every level,
// side 2's most stubborn defence by the game's own mate search, repeated so
// that the game nearly always plays it. Every reply is a legal move of side
// 2 by the game's rules; castling never appears.
//
//   make-book --levels FILE --out FILE [--plies N] [--jobs N] [--nodes N] [--engine PROGRAM]
//             [--simulate GAMES --seed N]

#include <algorithm>
#include <atomic>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/mate_search.h"
#include "engine/split_mix.h"
#include "platform/files.h"
#include "rules/cls_move.h"
#include "rules/fen.h"
#include "base/split_text.h"
#include "tools/authoring/engine_position.h"
#include "tools/authoring/engine_workers.h"
#include "tools/authoring/tool_options.h"
#include "tools/authoring/uci_engine.h"
#include "tools/authoring/write_file.h"
#include "tools/content/book_line.h"
#include "tools/content/level_record.h"
#include "tools/content/puzzle_rules.h"

using namespace Chess_Usercontrol;
using namespace chess_content;

namespace {

// Reply fields per entry. The game draws one of all the fields of a line,
// the key's four included, so an entry answers Fields / (Fields + 4) of the
// time.
constexpr int OpeningFields = 36;
constexpr int PuzzleFields = 36;
// A computer reply may be this much worse than the best one, in centipawns.
constexpr int SoundMargin = 25;
// Variety in the first plies; later one reply, so that the book follows
// more of the player's choices for the same size.
int ComputerReplies(int ply) { return ply == 0 ? 3 : ply < 3 ? 2 : 1; }
// The player's likely replies: the engine's best six for the first moves,
// where a miss costs the most turns, fewer later on.
int PlayerReplies(int ply) { return ply < 3 ? 6 : ply < 5 ? 4 : 3; }
// At most this many of the player's winning moves are followed in a puzzle.
constexpr int PuzzleBranches = 3;

struct Options {
  std::string levels, out, engine;
  int plies = 10, jobs = 4;
  std::uint64_t nodes = 100000, seed = 1;
  int simulate = 0;
};

// A start of a one-player match, and who makes its first move.
struct MatchStart {
  const char* name;
  BoardState board;
  bool computerOpens;
};

std::vector<MatchStart> MatchStarts() {
  return {{"standard start, computer first", authoring::StartBoard(), true},
          {"standard start, player first", authoring::StartBoard(), false},
          {"mirrored start, player first", authoring::MirroredStartBoard(), false}};
}

struct OpeningNode {
  BoardState board;
  ChessSide toMove;    // the side the engine moves here
  bool computerOpens;  // the computer makes the match's first move here
  int ply;
};

ControllerFields Fields(const BoardState& board, bool sideLetterW, bool castling) {
  ControllerFields f;
  f._BoardState = board;
  f.isWhite = sideLetterW ? White : Black;
  f.KINGsideCastling = f.QUEENsideCastling = f.kingsideCastling = f.queensideCastling = castling;
  return f;
}

// The book key the game makes when the computer is to move: "b" only when
// it opens the match, "w" after a move of the player.
std::string ComputerKey(const BoardState& board, bool opensMatch, bool castling) {
  return BookKey(Fields(board, !opensMatch, castling));
}

// Spreads `total` fields over replies so that better ones get more.
std::vector<std::string> Weighted(const std::vector<std::string>& replies, int total) {
  std::vector<int> weights;
  for (std::size_t i = 0; i < replies.size(); ++i) weights.push_back(static_cast<int>(replies.size() - i) + 1);
  int sum = 0;
  for (int w : weights) sum += w;
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < replies.size(); ++i) {
    const int n = i + 1 == replies.size() ? total - static_cast<int>(fields.size()) : total * weights[i] / sum;
    for (int k = 0; k < n; ++k) fields.push_back(replies[i]);
  }
  return fields;
}

struct Expansion {
  OpeningNode node;
  std::vector<MateMove> moves;  // computer: its sound replies; player: the likely replies
};

std::vector<BookLine> Openings(const Options& o) {
  std::vector<OpeningNode> frontier;
  for (const MatchStart& s : MatchStarts())
    frontier.push_back({s.board, s.computerOpens ? White : Black, s.computerOpens, 0});
  std::vector<BookLine> lines;
  std::set<std::string> seen;
  while (!frontier.empty()) {
    std::vector<Expansion> work;
    for (const OpeningNode& n : frontier) work.push_back({n, {}});
    authoring::OnWorkers(o.engine, o.jobs, work, [&](authoring::UciEngine& engine, Expansion& e) {
      const bool computer = e.node.toMove == White;
      const auto found = engine.Analyse(authoring::EngineFen(e.node.board, e.node.toMove),
                                        computer ? ComputerReplies(e.node.ply) : PlayerReplies(e.node.ply), o.nodes);
      for (const authoring::EngineLine& l : found) {
        if (computer && (l.mate != found[0].mate || found[0].score - l.score > SoundMargin)) break;
        MateMove m;
        if (authoring::FindEngineMove(e.node.board, e.node.toMove, l.move, m)) e.moves.push_back(m);
      }
    });
    std::vector<OpeningNode> next;
    for (const Expansion& e : work) {
      const bool computer = e.node.toMove == White;
      if (computer) {
        std::vector<std::string> replies;
        for (const MateMove& m : e.moves) replies.push_back(m.Text());
        if (!replies.empty())
          lines.push_back({ComputerKey(e.node.board, e.node.computerOpens && e.node.ply == 0, true),
                           Weighted(replies, OpeningFields)});
      }
      for (const MateMove& m : e.moves) {
        const OpeningNode child{Apply(e.node.board, m), Opponent(e.node.toMove), e.node.computerOpens, e.node.ply + 1};
        // A computer turn is wanted up to the last ply; a player turn only
        // when a computer turn follows within it.
        const int lastTurn = child.toMove == White ? child.ply : child.ply + 1;
        if (lastTurn >= o.plies) continue;
        const std::string key = authoring::EngineFen(child.board, child.toMove);
        if (!seen.insert(key).second) continue;
        next.push_back(child);
      }
    }
    frontier = next;
  }
  return lines;
}

// Side 2's most stubborn defence at every position of the winning lines of
// one puzzle, with side 2 to move.
void PuzzleLines(MateSearch& search, const BoardState& board, int moves, bool computerOpens,
                 std::map<std::string, std::string>& defences, std::vector<std::string>& order) {
  MateMove defence;
  int lasts = 0;
  if (!search.StubbornDefence(board, Black, moves, defence, lasts) || lasts == 0) return;
  const std::string key = ComputerKey(board, computerOpens, false);
  if (defences.emplace(key, defence.Text()).second) order.push_back(key);
  const BoardState after = Apply(board, defence);
  std::vector<MateMove> winning = search.WinningMoves(after, Black, lasts);
  if (winning.size() > PuzzleBranches) winning.resize(PuzzleBranches);
  for (const MateMove& w : winning) PuzzleLines(search, Apply(after, w), lasts - 1, false, defences, order);
}

std::vector<std::string> ReadLevelFile(const std::string& path) {
  std::string text, error;
  if (!platform::ReadWholeFile(path, text, error)) throw std::runtime_error(error);
  std::vector<std::string> records;
  for (std::string_view line : SplitText(text, '\n')) records.emplace_back(line);
  if (!records.empty() && records.back().empty()) records.pop_back();  // the final line break
  return records;
}

std::vector<BookLine> Puzzles(const std::string& levelFile) {
  MateSearch search;
  std::map<std::string, std::string> defences;
  std::vector<std::string> order;
  int index = 0;
  for (const std::string& record : ReadLevelFile(levelFile)) {
    const RecordReading r = ReadLevelRecord(record);
    const PuzzleVerdict v = JudgePuzzle(search, r.board);
    if (!r.problem.empty() || !v.problem.empty())
      throw std::runtime_error("level " + std::to_string(index) + " is not a sound puzzle");
    // The computer opens: its first defence, then the lines from there.
    PuzzleLines(search, r.board, v.computerFirst, true, defences, order);
    // The player opens: each shortest winning move, then side 2's defence.
    std::vector<MateMove> winning = search.WinningMoves(r.board, Black, v.playerFirst);
    if (winning.size() > PuzzleBranches) winning.resize(PuzzleBranches);
    for (const MateMove& w : winning) PuzzleLines(search, Apply(r.board, w), v.playerFirst - 1, false, defences, order);
    ++index;
  }
  std::vector<BookLine> lines;
  for (const std::string& key : order) lines.push_back({key, std::vector<std::string>(PuzzleFields, defences[key])});
  return lines;
}

// The game's book lookup: the first line holding the key, one of its fields
// drawn at random, no move when the field does not read as one.
bool Lookup(const std::vector<std::string>& book, const std::string& key, SplitMix& random, clsMove& move) {
  for (const std::string& line : book) {
    if (line.find(key) == std::string::npos) continue;
    const std::vector<std::string_view> fields = SplitText(line, ' ');
    const std::string_view field = fields[random.Below(fields.size())];
    if (field.size() < 4) return false;
    move = clsMove(field);
    return IsSquare(move.CurPos.X(), move.CurPos.Y()) && IsSquare(move.NewPos.X(), move.NewPos.Y());
  }
  return false;
}

// Plays one-player games from each match start in turn, the computer taking
// the book's reply when the book gives one (drawn as the game draws it) and
// the engine's best otherwise, the player choosing uniformly among the
// engine's best `choices` moves at a quarter of the book's nodes (so not
// always the moves the book expected); counts, for each start, the
// computer's turns in the first plies and how many the book answered.
void Simulate(const Options& o, const std::vector<std::string>& book, int choices) {
  const std::vector<MatchStart> starts = MatchStarts();
  std::vector<int> seeds(static_cast<std::size_t>(o.simulate));
  for (int i = 0; i < o.simulate; ++i) seeds[static_cast<std::size_t>(i)] = i;
  std::vector<std::atomic<int>> turns(starts.size()), answered(starts.size());
  authoring::OnWorkers(o.engine, o.jobs, seeds, [&](authoring::UciEngine& engine, int game) {
    SplitMix random(o.seed * 7919 + static_cast<std::uint64_t>(game));
    const std::size_t kind = static_cast<std::size_t>(game) % starts.size();
    const bool computerOpens = starts[kind].computerOpens;
    BoardState board = starts[kind].board;
    ChessSide side = computerOpens ? White : Black;
    for (int ply = 0; ply < o.plies; ++ply) {
      MateMove m;
      if (side == White) {
        ++turns[kind];
        clsMove reply;
        std::string text =
            Lookup(book, ComputerKey(board, computerOpens && ply == 0, true), random, reply) ? reply.ToString() : "";
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        if (!text.empty() && authoring::FindEngineMove(board, White, text.substr(0, 4), m)) {
          ++answered[kind];
        } else {
          const auto best = engine.Analyse(authoring::EngineFen(board, White), 1, o.nodes);
          if (best.empty() || !authoring::FindEngineMove(board, White, best[0].move, m)) return;
        }
      } else {
        const auto likely = engine.Analyse(authoring::EngineFen(board, Black), choices, o.nodes / 4);
        if (likely.empty()) return;
        if (!authoring::FindEngineMove(board, Black, likely[random.Below(likely.size())].move, m)) return;
      }
      board = Apply(board, m);
      side = Opponent(side);
    }
  });
  std::cerr << "simulated " << o.simulate << " games, the player picking among the engine's best " << choices
            << "; the book answered, of the computer's turns in the first " << o.plies << " plies:\n";
  for (std::size_t k = 0; k < starts.size(); ++k)
    std::cerr << "  " << starts[k].name << ": " << answered[k] << " of " << turns[k] << " ("
              << (turns[k] ? 100.0 * answered[k] / turns[k] : 0.0) << "%)\n";
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const authoring::ToolOptions t(argc, argv,
                                   {"levels", "out", "plies", "jobs", "nodes", "engine", "simulate", "seed"});
    Options o;
    o.levels = t.Required("levels");
    o.out = t.Required("out");
    o.engine = t.Text("engine", authoring::DefaultEngine);
    o.plies = static_cast<int>(t.Number("plies", static_cast<std::uint64_t>(o.plies)));
    o.jobs = std::max(1, static_cast<int>(t.Number("jobs", static_cast<std::uint64_t>(o.jobs))));
    o.nodes = t.Number("nodes", o.nodes);
    o.simulate = static_cast<int>(t.Number("simulate", 0));
    o.seed = t.Number("seed", o.seed);

    std::vector<BookLine> lines = Openings(o);
    const std::size_t openings = lines.size();
    for (BookLine& l : Puzzles(o.levels)) lines.push_back(std::move(l));
    std::string text;
    std::vector<std::string> book;
    for (const BookLine& l : lines) {
      book.push_back(WriteBookLine(l));
      text += book.back() + "\n";
    }
    authoring::WriteFileAtomically(o.out, text);
    std::cerr << lines.size() << " entries: " << openings << " for openings, " << lines.size() - openings
              << " for puzzles\n";
    if (o.simulate > 0) {
      Simulate(o, book, 3);
      Simulate(o, book, 6);
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "make-book: " << e.what() << "\n";
    return 1;
  }
}
