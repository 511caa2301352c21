// Commands that check the game's shipped content: the puzzle ladder and the
// opening book. Both files are read exactly as the game splits them.

#include <algorithm>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/book_runs.h"
#include "engine/mate_search.h"
#include "platform/files.h"
#include "tools/chess-cli/cli.h"
#include "tools/content/book_line.h"
#include "tools/content/level_record.h"
#include "tools/content/puzzle_checks.h"
#include "tools/content/puzzle_measures.h"
#include "tools/content/puzzle_rules.h"

namespace chess_cli {

using namespace chess_content;
using Chess_Usercontrol::BoardState;
using Chess_Usercontrol::MateMove;
using Chess_Usercontrol::MateSearch;
using Chess_Usercontrol::MaxPuzzleMoves;

namespace {

// The file's lines, split at LF. A final LF ends the last line rather than
// starting an empty one. CR is refused: the game splits at it too, which
// would shift every record after it.
std::vector<std::string> ReadLines(const std::string& path, std::string_view what) {
  const std::string text = ReadInputFile(path, what);
  if (text.find('\r') != std::string::npos)
    throw UsageError(std::string(what) + " file '" + path + "' has CR characters; lines must end in LF alone");
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string OnlyFile(std::span<const std::string> args) {
  const Arguments a = SplitArguments(args, {});
  if (a.positional.size() != 1) throw UsageError("expects exactly one FILE");
  return a.positional[0];
}

std::string Percent(int part, int whole) {
  std::ostringstream text;
  text << part << " of " << whole << " (" << (whole ? (200 * part + whole) / (2 * whole) : 0) << "%)";
  return text.str();
}

constexpr int LevelsPerMap = 20;

// What the ladder is like played one way round, from its puzzles' measures
// that way, in ladder order.
void ReportOrientation(const std::vector<OrientationMeasures>& ladder, Io io) {
  const int count = static_cast<int>(ladder.size());
  int even = 0, largest = -99, heavy = 0, longer = 0, sharp = 0, deeper = 0, fewMates = 0, lastMateInOne = -1;
  std::map<int, int> perN, lastMap;
  std::map<std::string, int> themes;
  std::vector<double> scores;
  for (int level = 0; level < count; ++level) {
    const OrientationMeasures& p = ladder[static_cast<std::size_t>(level)];
    even += p.materialLead <= 3;
    largest = std::max(largest, p.materialLead);
    heavy += p.side2HasQueenOrRook;
    ++perN[p.moves];
    if (level >= count - LevelsPerMap) ++lastMap[p.moves];
    if (p.moves == 1) {
      lastMateInOne = level;
      fewMates += p.Keys() <= 2;
    }
    deeper += p.moves >= 3;
    if (p.moves >= 2) {
      ++longer;
      sharp += p.Sharp();
    }
    scores.push_back(p.difficulty);
    for (std::string_view rest = p.themes; !rest.empty();) {
      const std::size_t comma = std::min(rest.find(','), rest.size());
      ++themes[std::string(rest.substr(0, comma))];
      rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
  }
  io.out << "  shares:";
  for (auto [n, k] : perN) io.out << " N=" << n << " x" << k;
  io.out << "; N >= 3 in " << Percent(deeper, count) << "\n";
  io.out << "  mates in one: " << perN[1] << ", at most two mating moves in " << fewMates << ", the last at level "
         << lastMateInOne << "; the last map:";
  for (auto [n, k] : lastMap) io.out << " N=" << n << " x" << k;
  io.out << "\n  one right move at every turn: " << Percent(sharp, longer) << " puzzles with N >= 2\n";
  io.out << "  material lead of side 1: at most +3 in " << Percent(even, count) << ", largest " << std::showpos
         << largest << std::noshowpos << "; side 2 keeps a queen or a rook in " << Percent(heavy, count) << "\n";
  io.out << "  difficulty: rank correlation with the level order " << std::fixed << std::setprecision(3)
         << RankCorrelationWithOrder(scores) << std::defaultfloat << "\n";
  io.out << "  themes:";
  for (const auto& [theme, k] : themes) io.out << " " << theme << " x" << k;
  io.out << "\n";
}

// What the whole ladder is like, each way round, and how alike its puzzles are.
void ReportLadder(const std::vector<PuzzleMeasures>& ladder, const std::vector<BoardState>& boards, Io io) {
  std::vector<OrientationMeasures> playerFirst, computerFirst;
  for (const PuzzleMeasures& p : ladder) {
    playerFirst.push_back(p.playerFirst);
    computerFirst.push_back(p.computerFirst);
  }
  io.out << "player first:\n";
  ReportOrientation(playerFirst, io);
  io.out << "computer first, after its most stubborn defence:\n";
  ReportOrientation(computerFirst, io);
  double overlap = 0;
  std::size_t first = 0, second = 0;
  for (std::size_t i = 0; i < boards.size(); ++i)
    for (std::size_t j = i + 1; j < boards.size(); ++j)
      if (const double o = Overlap(boards[i], boards[j]); o > overlap) {
        overlap = o;
        first = i;
        second = j;
      }
  io.out << "overlap: largest " << std::fixed << std::setprecision(2) << overlap << std::defaultfloat << " (levels "
         << first << " and " << second << ")\n";
}

// One way round, on a level's line.
void PrintOrientation(const OrientationMeasures& o, Io io) {
  io.out << "mate in " << o.moves << ", lead " << std::showpos << o.materialLead << std::noshowpos << ", right moves "
         << RightMoves(o) << ", difficulty " << std::fixed << std::setprecision(1) << o.difficulty << std::defaultfloat
         << ", " << o.themes;
}

int LevelsCommand(std::span<const std::string> args, Io io) {
  const std::string path = OnlyFile(args);
  const std::vector<std::string> lines = ReadLines(path, "level");
  if (lines.empty()) {
    io.err << path << ": no levels\n";
    return 1;
  }
  std::unordered_set<std::string> seen;
  std::vector<PuzzleMeasures> ladder;
  std::vector<BoardState> boards;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string where = path + ":" + std::to_string(i + 1) + ": level " + std::to_string(i) + ": ";
    const RecordReading r = ReadLevelRecord(lines[i]);
    if (!r.problem.empty()) {
      io.err << where << r.problem << "\n";
      return 1;
    }
    const PuzzleMeasures p = MeasurePuzzle(r.board);
    const PuzzleVerdict& v = p.verdict;
    if (!v.problem.empty()) {
      io.err << where << v.problem << "\n";
      return 1;
    }
    if (!seen.insert(CanonicalPlacement(r.board)).second) {
      io.err << where << "the same position as an earlier level, or its mirror image\n";
      return 1;
    }
    io.out << i << " N=" << v.moves << " " << PieceList(r.board) << "; player first: ";
    PrintOrientation(p.playerFirst, io);
    io.out << "; computer first: " << p.defence.Text() << ", ";
    PrintOrientation(p.computerFirst, io);
    io.out << "\n";
    ladder.push_back(p);
    boards.push_back(r.board);
  }
  io.out << lines.size() << " levels, all won by force both ways\n";
  ReportLadder(ladder, boards, io);
  return 0;
}

// The book's reply to side 2's turn on `board` in a puzzle, as the game
// looks it up: the key reads "b" when the computer opens, "w" after a move
// of the player, and no castling. Null when the book has none that is legal.
std::optional<MateMove> BookDefence(const std::unordered_map<std::string, std::string>& firstReply,
                                    const BoardState& board, bool opens) {
  Chess_Usercontrol::ControllerFields position;
  position._BoardState = board;
  position.isWhite = opens ? Chess_Usercontrol::Black : Chess_Usercontrol::White;
  position.KINGsideCastling = position.QUEENsideCastling = position.kingsideCastling = position.queensideCastling =
      false;
  const auto reply = firstReply.find(BookKey(position));
  if (reply == firstReply.end()) return std::nullopt;
  for (const MateMove& defence : LegalMoves(board, Chess_Usercontrol::White))
    if (defence.Text() == reply->second) return defence;
  return std::nullopt;
}

// Plays a puzzle's winning line as the game does, side 1 to move on `board`
// with `left` moves to mate (after the book's first defence when the
// computer opens): the player's first right move each turn, side 2's reply
// from the book. Whether the book answers every turn of side 2 with a
// defence that holds out longest.
bool BookHoldsOutAlongTheLine(MateSearch& search, const std::unordered_map<std::string, std::string>& firstReply,
                              BoardState board, int left) {
  for (; left > 1; --left) {
    const std::vector<MateMove> right = search.WinningMoves(board, Chess_Usercontrol::Black, left);
    if (right.empty()) return false;
    board = Apply(board, right.front());
    const std::optional<MateMove> defence = BookDefence(firstReply, board, false);
    if (!defence) return false;
    board = Apply(board, *defence);
    if (search.MateWithAttackerToMove(board, Chess_Usercontrol::Black, left - 1) != left - 1) return false;
  }
  return true;
}

// How the book meets each puzzle of a ladder: its stored first defence when
// the computer opens, the player's moves that still mate in time after it,
// and whether it holds out longest at every turn of the winning line, the
// player moving first and the computer.
int ReportPuzzleDefences(const std::unordered_map<std::string, std::string>& firstReply, const std::string& levelPath,
                         Io io) {
  const std::vector<std::string> records = ReadLines(levelPath, "level");
  MateSearch search;
  int stored = 0, longer = 0, unique = 0, playerFirst = 0, computerFirst = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const RecordReading r = ReadLevelRecord(records[i]);
    const PuzzleVerdict v = r.problem.empty() ? JudgePuzzle(search, r.board) : PuzzleVerdict{r.problem};
    if (!v.problem.empty()) {
      io.err << levelPath << ":" << i + 1 << ": level " << i << ": " << v.problem << "\n";
      return 1;
    }
    playerFirst += BookHoldsOutAlongTheLine(search, firstReply, r.board, v.playerFirst);
    const std::optional<MateMove> defence = BookDefence(firstReply, r.board, true);
    if (!defence) continue;
    ++stored;
    const BoardState after = Apply(r.board, *defence);
    const int left = search.MateWithAttackerToMove(after, Chess_Usercontrol::Black, MaxPuzzleMoves);
    if (left == v.computerFirst) computerFirst += BookHoldsOutAlongTheLine(search, firstReply, after, left);
    if (left < 2) continue;
    ++longer;
    unique += search.WinningMoves(after, Chess_Usercontrol::Black, left).size() == 1;
  }
  const int count = static_cast<int>(records.size());
  io.out << "puzzles: first defence stored for " << Percent(stored, count) << "; after it one right reply in "
         << Percent(unique, longer) << " with N >= 2\n";
  io.out << "puzzles: the book holds out longest at every turn of the winning line in " << Percent(playerFirst, count)
         << " with the player first, " << Percent(computerFirst, count) << " with the computer first\n";
  return 0;
}

int BookCheckCommand(std::span<const std::string> args, Io io) {
  static constexpr std::string_view Known[] = {"levels"};
  const Arguments a = SplitArguments(args, Known);
  if (a.positional.size() != 1) throw UsageError("expects exactly one FILE");
  const std::string& path = a.positional[0];
  const std::vector<std::string> lines = ReadLines(path, "book");
  if (lines.empty()) {
    io.err << path << ": holds no entries\n";
    return 1;
  }
  // Keys are checked to be written exactly as the game writes them; such a
  // key holds all eight "/" of its placement and no reply holds one, so it
  // can only be found inside a line that starts with the very same key.
  // Distinct keys therefore also mean every key is found at its own line.
  std::unordered_map<std::string, std::string> firstReply;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string where = path + ":" + std::to_string(i + 1) + ": ";
    const BookLineReading r = ReadBookLine(lines[i]);
    if (!r.problem.empty()) {
      io.err << where << r.problem << "\n";
      return 1;
    }
    if (!firstReply.emplace(r.line.key, r.line.replies.empty() ? "" : r.line.replies[0]).second) {
      io.err << where << "the key '" << r.line.key << "' is already an earlier entry's\n";
      return 1;
    }
  }
  io.out << lines.size() << " entries, every reply legal for side 2\n";
  if (const std::string* levels = a.Option("levels")) return ReportPuzzleDefences(firstReply, *levels, io);
  return 0;
}

// The book in its compact form, for the web page's download.
int PackBookCommand(std::span<const std::string> args, Io io) {
  const Arguments a = SplitArguments(args, {});
  if (a.positional.size() != 2) throw UsageError("expects a BOOK and an OUTPUT file");
  const std::optional<std::string> packed = Chess_Usercontrol::PackBookRuns(ReadInputFile(a.positional[0], "book"));
  if (!packed) {
    io.err << a.positional[0] << ": a field holds '*', which the compact form uses for runs\n";
    return 1;
  }
  std::string error;
  if (!platform::WriteFileAtomically(a.positional[1], *packed, error)) {
    io.err << error << "\n";
    return 1;
  }
  return 0;
}

int CheckBenchCommand(std::span<const std::string> args, Io io) {
  const std::string path = OnlyFile(args);
  const CheckTimes t = TimeChecks(LadderChecks(ReadLines(path, "level")));
  if (t.checks == 0) {
    io.err << path << ": no puzzle to check\n";
    return 1;
  }
  io.out << std::fixed << std::setprecision(4) << "wrong-move check over " << t.checks << " moves: median "
         << 1e3 * t.medianSeconds << " ms; over the " << t.searched << " with two moves or more left: median "
         << 1e3 * t.searchedMedianSeconds << " ms; slowest " << 1e3 * t.slowestSeconds << " ms (level "
         << t.slowestLevel << ")\n";
  return 0;
}

}  // namespace

std::vector<Command> ContentCommands() {
  return {
      {"levels", "FILE", "check a level file: every puzzle real and won by force both ways", LevelsCommand},
      {"bookcheck", "FILE [--levels FILE]",
       "check an opening book: keys as the game writes them, replies legal; with a ladder, how it defends each puzzle",
       BookCheckCommand},
      {"packbook", "BOOK OUTPUT", "write an opening book in its compact form (repeated replies as REPLY*N)",
       PackBookCommand},
      {"checkbench", "FILE",
       "time the game's wrong-move check after every move of the player along each puzzle's winning line, both "
       "ways: the median and the slowest",
       CheckBenchCommand},
  };
}

}  // namespace chess_cli
