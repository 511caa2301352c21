// Commands that check the game's shipped content: the puzzle ladder and the
// opening book. Both files are read exactly as the game splits them.

#include <algorithm>
#include <iomanip>
#include <map>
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

// What the whole ladder is like, from the measures of its puzzles.
void ReportLadder(const std::vector<PuzzleMeasures>& ladder, const std::vector<BoardState>& boards, Io io) {
  const int count = static_cast<int>(ladder.size());
  int even = 0, largest = -99, heavy = 0, longer = 0, unique = 0, mateInOne = 0, fewMates = 0;
  std::map<int, int> perN;
  std::map<std::string, int> themes;
  std::vector<double> scores;
  for (const PuzzleMeasures& p : ladder) {
    even += p.materialLead <= 3;
    largest = std::max(largest, p.materialLead);
    heavy += p.side2HasQueenOrRook;
    ++perN[p.verdict.moves];
    if (p.verdict.moves >= 2) {
      ++longer;
      unique += p.keys == 1 && p.replies == 1;
    } else {
      ++mateInOne;
      fewMates += p.keys <= 2 && p.replies <= 2;
    }
    scores.push_back(p.difficulty);
    for (std::string_view rest = p.themes; !rest.empty();) {
      const std::size_t comma = std::min(rest.find(','), rest.size());
      ++themes[std::string(rest.substr(0, comma))];
      rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
  }
  double overlap = 0;
  std::size_t first = 0, second = 0;
  for (std::size_t i = 0; i < boards.size(); ++i)
    for (std::size_t j = i + 1; j < boards.size(); ++j)
      if (const double o = Overlap(boards[i], boards[j]); o > overlap) {
        overlap = o;
        first = i;
        second = j;
      }
  io.out << "material lead of side 1: at most +3 in " << Percent(even, count) << ", largest " << std::showpos << largest
         << std::noshowpos << "; side 2 keeps a queen or a rook in " << Percent(heavy, count) << "\n";
  io.out << "one right move both ways: " << Percent(unique, longer)
         << " puzzles with N >= 2; at most two mating moves: " << Percent(fewMates, mateInOne) << " mates in one\n";
  io.out << "difficulty: rank correlation with the level order " << std::fixed << std::setprecision(3)
         << RankCorrelationWithOrder(scores) << "\n";
  io.out << "overlap: largest " << std::setprecision(2) << overlap << " (levels " << first << " and " << second
         << ")\n";
  io.out << "shares:";
  for (auto [n, k] : perN) io.out << " N=" << n << " x" << k;
  io.out << "\nthemes:";
  for (const auto& [theme, k] : themes) io.out << " " << theme << " x" << k;
  io.out << "\n";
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
    io.out << i << " N=" << v.moves << " (player first " << v.playerFirst << ", computer first " << v.computerFirst
           << ") " << PieceList(r.board) << " lead " << std::showpos << p.materialLead << std::noshowpos << " keys "
           << p.keys << " replies " << p.replies << " difficulty " << std::fixed << std::setprecision(1) << p.difficulty
           << std::defaultfloat << " " << p.themes << "\n";
    ladder.push_back(p);
    boards.push_back(r.board);
  }
  io.out << lines.size() << " levels, all won by force both ways\n";
  ReportLadder(ladder, boards, io);
  return 0;
}

// How the book meets each puzzle of a ladder that the computer opens: its
// stored first defence, and after it the player's moves that still mate
// within the puzzle's N.
int ReportPuzzleDefences(const std::unordered_map<std::string, std::string>& firstReply, const std::string& levelPath,
                         Io io) {
  const std::vector<std::string> records = ReadLines(levelPath, "level");
  MateSearch search;
  int stored = 0, longer = 0, unique = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const RecordReading r = ReadLevelRecord(records[i]);
    const PuzzleVerdict v = r.problem.empty() ? JudgePuzzle(search, r.board) : PuzzleVerdict{r.problem};
    if (!v.problem.empty()) {
      io.err << levelPath << ":" << i + 1 << ": level " << i << ": " << v.problem << "\n";
      return 1;
    }
    Chess_Usercontrol::ControllerFields opening;
    opening._BoardState = r.board;
    opening.isWhite = Chess_Usercontrol::Black;  // the computer opens: "b", and no castling in a puzzle
    opening.KINGsideCastling = opening.QUEENsideCastling = opening.kingsideCastling = opening.queensideCastling = false;
    const auto reply = firstReply.find(BookKey(opening));
    if (reply == firstReply.end()) continue;
    ++stored;
    if (v.moves < 2) continue;
    ++longer;
    for (const MateMove& defence : LegalMoves(r.board, Chess_Usercontrol::White))
      if (defence.Text() == reply->second)
        unique += search.WinningMoves(Apply(r.board, defence), Chess_Usercontrol::Black, v.moves).size() == 1;
  }
  io.out << "puzzles: first defence stored for " << Percent(stored, static_cast<int>(records.size()))
         << "; after it one right reply in " << Percent(unique, longer) << " with N >= 2\n";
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
