// Commands that check the game's shipped content: the puzzle ladder and the
// opening book. Both files are read exactly as the game splits them.

#include <ostream>
#include <sstream>
#include <unordered_set>

#include "tools/chess-cli/cli.h"
#include "tools/content/book_line.h"
#include "tools/content/level_record.h"
#include "tools/content/puzzle_rules.h"

namespace chess_cli {

using namespace chess_content;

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

int LevelsCommand(std::span<const std::string> args, Io io) {
  const std::string path = OnlyFile(args);
  const std::vector<std::string> lines = ReadLines(path, "level");
  if (lines.empty()) {
    io.err << path << ": no levels\n";
    return 1;
  }
  MateSearch search;
  std::unordered_set<std::string> seen;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string where = path + ":" + std::to_string(i + 1) + ": level " + std::to_string(i) + ": ";
    const RecordReading r = ReadLevelRecord(lines[i]);
    if (!r.problem.empty()) {
      io.err << where << r.problem << "\n";
      return 1;
    }
    const PuzzleVerdict v = JudgePuzzle(search, r.board);
    if (!v.problem.empty()) {
      io.err << where << v.problem << "\n";
      return 1;
    }
    if (!seen.insert(CanonicalPlacement(r.board)).second) {
      io.err << where << "the same position as an earlier level, or its mirror image\n";
      return 1;
    }
    io.out << i << " N=" << v.moves << " (player first " << v.playerFirst << ", computer first "
           << v.computerFirst << ") " << PieceList(r.board) << "\n";
  }
  io.out << lines.size() << " levels, all won by force both ways\n";
  return 0;
}

int BookCheckCommand(std::span<const std::string> args, Io io) {
  const std::string path = OnlyFile(args);
  const std::vector<std::string> lines = ReadLines(path, "book");
  if (lines.empty()) {
    io.err << path << ": holds no entries\n";
    return 1;
  }
  // Keys are checked to be written exactly as the game writes them; such a
  // key holds all eight "/" of its placement and no reply holds one, so it
  // can only be found inside a line that starts with the very same key.
  // Distinct keys therefore also mean every key is found at its own line.
  std::unordered_set<std::string> keys;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string where = path + ":" + std::to_string(i + 1) + ": ";
    const BookLineReading r = ReadBookLine(lines[i]);
    if (!r.problem.empty()) {
      io.err << where << r.problem << "\n";
      return 1;
    }
    if (!keys.insert(r.line.key).second) {
      io.err << where << "the key '" << r.line.key << "' is already an earlier entry's\n";
      return 1;
    }
  }
  io.out << lines.size() << " entries, every reply legal for side 2\n";
  return 0;
}

}  // namespace

std::vector<Command> ContentCommands() {
  return {
      {"levels", "FILE", "check a level file: every puzzle real and won by force both ways", LevelsCommand},
      {"bookcheck", "FILE", "check an opening book: keys as the game writes them, replies legal", BookCheckCommand},
  };
}

}  // namespace chess_cli
