// The content commands on the shipped resources and on small broken files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/book_runs.h"
#include "platform/files.h"
#include "rules/fen.h"
#include "tests/cli/run_cli.h"
#include "tests/content/board_text.h"
#include "tools/content/level_record.h"

namespace {

using chess_cli::testing::RunCli;
using Result = chess_cli::testing::CliResult;

std::string TempFile(const std::string& name, const std::string& text) {
  // Named by process too: other builds may run this test at the same time.
  const std::string path = testing::TempDir() + std::to_string(::getpid()) + "_" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

const std::string Assets = CHESS_ASSETS_DIR;

// The number that follows `label` in a report; -1 when the label is missing.
double After(const std::string& report, const std::string& label, std::size_t from = 0) {
  const std::size_t at = report.find(label, from);
  return at == std::string::npos ? -1 : std::stod(report.substr(at + label.size()));
}

// The part of a ladder report about one way round: from its heading to the
// next line that does not start with two spaces.
std::string Orientation(const std::string& report, const std::string& heading) {
  const std::size_t start = report.find("\n" + heading + "\n");
  if (start == std::string::npos) return "";
  std::size_t end = start + heading.size() + 2;
  while (report.compare(end, 2, "  ") == 0) end = report.find('\n', end) + 1;
  return report.substr(start, end - start);
}

TEST(ShippedContent, EveryLevelIsWonByForceBothWaysAndTheLadderClimbsEitherWayRound) {
  const Result r = RunCli({"levels", Assets + "/level.txt"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::size_t summary = r.out.find("\n300 levels, all won by force both ways\n");
  ASSERT_NE(summary, std::string::npos) << r.out;
  const std::string report = r.out.substr(summary);
  // The player moves first with the white pieces, the computer with the
  // black. Each way round, mates in one only on the first two maps (levels 0
  // to 39), at least 100 mates in three or more, and one right move at every
  // turn in nine in ten of the puzzles of N >= 2.
  struct Way {
    const char* heading;
    int lastMateInOne, deeper;
  } ways[] = {{"player first:", 39, 100}, {"computer first, after its most stubborn defence:", 39, 100}};
  for (const Way& w : ways) {
    const std::string way = Orientation(report, w.heading);
    ASSERT_NE(way, "") << w.heading << report;
    EXPECT_LE(After(way, "the last at level "), w.lastMateInOne) << way;
    EXPECT_GE(After(way, "N >= 3 in "), w.deeper) << way;
    // The last map all mates in four or five.
    const std::string lastMap = way.substr(way.find("the last map:"));
    EXPECT_EQ(lastMap.find(" N=1 "), std::string::npos) << way;
    EXPECT_EQ(lastMap.find(" N=2 "), std::string::npos) << way;
    EXPECT_EQ(lastMap.find(" N=3 "), std::string::npos) << way;
    const std::size_t sharp = way.find("one right move at every turn: ");
    EXPECT_GE(10 * After(way, "one right move at every turn: "), 9 * After(way, " of ", sharp)) << way;
    const double mateInOne = After(way, "mates in one: ");
    EXPECT_EQ(After(way, "at most two mating moves in "), mateInOne) << way;
    // Side 1 never more than +9 ahead, within +3 in three of five puzzles,
    // side 2 with a queen or a rook in half.
    EXPECT_GE(After(way, "at most +3 in "), 180) << way;
    EXPECT_LE(After(way, ", largest "), 9) << way;
    EXPECT_GE(After(way, "queen or a rook in "), 150) << way;
    EXPECT_GE(After(way, "rank correlation with the level order "), 0.9) << way;
  }
  EXPECT_LE(After(report, "overlap: largest "), 0.5) << report;
  // The rarer themes show.
  for (const char* theme : {" back-rank x", " smothered x", " queen-sacrifice x"})
    EXPECT_GE(After(report, theme), 1) << theme << report;
  std::istringstream lines(r.out.substr(0, summary + 1));
  int level = 0;
  for (std::string line; std::getline(lines, line); ++level)
    ASSERT_EQ(line.rfind(std::to_string(level) + " N=", 0), 0u) << line;
  EXPECT_EQ(level, 300);
}

TEST(ShippedContent, EveryBookReplyIsLegalAndTheBookLeavesOneRightReplyInPuzzles) {
  const Result r = RunCli({"bookcheck", Assets + "/book.txt", "--levels", Assets + "/level.txt"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find(" entries, every reply legal for side 2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("first defence stored for 300 of 300 "), std::string::npos) << r.out;
  // Side 2 holds out longest along every winning line, whichever side opens.
  EXPECT_NE(r.out.find("every turn of the winning line in 300 of 300 (100%) with the player first, 300 of 300 (100%) "
                       "with the computer first"),
            std::string::npos)
      << r.out;
  const double sharp = After(r.out, "one right reply in ");
  EXPECT_GE(sharp, 0.9 * After(r.out, " of ", r.out.find("one right reply in "))) << r.out;
}

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The keys of a book: the first four fields of each line.
std::set<std::string> Keys(const std::vector<std::string>& book) {
  std::set<std::string> keys;
  for (const std::string& line : book) {
    std::size_t end = 0;
    for (int field = 0; field < 4 && end != std::string::npos; ++field) end = line.find(' ', end + 1);
    keys.insert(line.substr(0, end));
  }
  return keys;
}

TEST(ShippedContent, BookAnswersTheFirstComputerMoveForBothColourChoices) {
  const std::set<std::string> book = Keys(Lines(Assets + "/book.txt"));
  // The computer opens: its key still reads "b".
  EXPECT_TRUE(book.count("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/ b KQkq -"));
  // The player opens; the computer answers with "w" in its key.
  for (const char* afterPlayer :
       {"rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR/", "rnbqkbnr/ppp1pppp/8/3p4/8/8/PPPPPPPP/RNBQKBNR/",
        "rnbqkb1r/pppppppp/5n2/8/8/8/PPPPPPPP/RNBQKBNR/"})
    EXPECT_TRUE(book.count(std::string(afterPlayer) + " w KQkq -")) << afterPlayer;
  // The player who takes white opens from the file-mirrored start (kings on
  // the d-file); the mirror images of the same first moves are answered.
  for (const char* afterPlayer :
       {"rnbkqbnr/ppp1pppp/8/3p4/8/8/PPPPPPPP/RNBKQBNR/", "rnbkqbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBKQBNR/",
        "r1bkqbnr/pppppppp/2n5/8/8/8/PPPPPPPP/RNBKQBNR/"})
    EXPECT_TRUE(book.count(std::string(afterPlayer) + " w KQkq -")) << afterPlayer;
}

TEST(ShippedContent, BookHoldsTheComputersFirstDefenceOfEveryPuzzle) {
  const std::set<std::string> book = Keys(Lines(Assets + "/book.txt"));
  const std::vector<std::string> levels = Lines(Assets + "/level.txt");
  ASSERT_EQ(levels.size(), 300u);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string placement =
        Chess_Usercontrol::clsFEN::GetPiecePlacementString(chess_content::ReadLevelRecord(levels[i]).board);
    EXPECT_TRUE(book.count(placement + " b - -")) << "level " << i;
  }
}

TEST(ShippedContent, TheCompactBookExpandsToTheShippedOne) {
  const std::string packedPath = TempFile("book-packed.txt", "");
  const Result r = RunCli({"packbook", Assets + "/book.txt", packedPath});
  ASSERT_EQ(r.code, 0) << r.err;
  std::string book, packed, error;
  ASSERT_TRUE(platform::ReadWholeFile(Assets + "/book.txt", book, error)) << error;
  ASSERT_TRUE(platform::ReadWholeFile(packedPath, packed, error)) << error;
  EXPECT_EQ(Chess_Usercontrol::ExpandBookRuns(packed), book);
  EXPECT_LT(packed.size(), book.size() / 2);
}

TEST(PackBookCommand, RefusesWhatTheCompactFormCannotCarry) {
  const Result star = RunCli({"packbook", TempFile("book.txt", "k a*2\n"), TempFile("packed.txt", "")});
  EXPECT_EQ(star.code, 1);
  EXPECT_NE(star.err.find("holds '*'"), std::string::npos) << star.err;
  EXPECT_EQ(RunCli({"packbook", testing::TempDir() + "no-such-book.txt", TempFile("packed.txt", "")}).code, 2);
  EXPECT_EQ(RunCli({"packbook", TempFile("book.txt", "k a\n")}).code, 2);
}

TEST(LevelsCommand, NamesTheFirstBadLine) {
  // Mate in one whichever side moves first.
  const std::string good = "1-2-6-0;1-1-6-0;1-0-6-0;1-5-5-5;1-6-4-0;0-6-3-5;0-2-3-0;1-0-2-3;1-7-1-3;\n";
  EXPECT_EQ(RunCli({"levels", TempFile("one.txt", good)}).code, 0);
  struct Case {
    std::string text, message;
  } cases[] = {
      {good + "0-3-0-5;1-3-7-5;\n", ":2: level 1: side 1 to move has no forced mate"},
      {good + good, ":2: level 1: the same position as an earlier level"},
      {good + "\n" + good, ":2: level 1: empty record"},
      {good + "0-3-0-5;1-3-7-5;1-3-7-5;\n", ":2: level 1: entry '1-3-7-5' names a square already taken"},
      {"1-5-5-0;\r\n", "CR characters"},
      // Both full sets without pawns: far too many lines to settle quickly.
      {chess_content::WriteLevelRecord(content_test::Board("rnbqkbnr/8/8/8/8/8/8/RNBQKBNR")) + "\n",
       ":1: level 0: not decided within 1000000 search nodes"},
  };
  for (const Case& c : cases) {
    const Result r = RunCli({"levels", TempFile("bad.txt", c.text)});
    EXPECT_NE(r.code, 0) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(BookCheckCommand, NamesTheFirstBadLine) {
  const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/";
  const std::string line = start + " b KQkq - e2e4 d2d4\n";
  // The same placement with the other side letter is another key.
  const Result two = RunCli({"bookcheck", TempFile("book.txt", line + start + " w KQkq - e2e4\n")});
  EXPECT_EQ(two.code, 0) << two.err;
  EXPECT_EQ(two.out, "2 entries, every reply legal for side 2\n");

  const Result twice = RunCli({"bookcheck", TempFile("book.txt", line + line)});
  EXPECT_NE(twice.code, 0);
  EXPECT_NE(twice.err.find(":2: the key"), std::string::npos) << twice.err;
  const Result illegal = RunCli({"bookcheck", TempFile("book.txt", line + start + " w KQkq - e2e5\n")});
  EXPECT_NE(illegal.code, 0);
  EXPECT_NE(illegal.err.find(":2: reply 'e2e5' is not a legal move of side 2"), std::string::npos) << illegal.err;
  EXPECT_EQ(RunCli({"bookcheck", testing::TempDir() + "no-such-book.txt"}).code, 2);
  const Result empty = RunCli({"bookcheck", TempFile("book.txt", "")});
  EXPECT_EQ(empty.code, 1);
  EXPECT_NE(empty.err.find("book.txt: holds no entries"), std::string::npos) << empty.err;
}

TEST(BookCheckCommand, TellsWhereTheBookLeavesAPuzzlesLineUndefended) {
  // Mate in two both ways; the book holds side 2's first defence when it
  // opens, and nothing for the later turns of either line.
  const std::string levels =
      TempFile("levels.txt", chess_content::WriteLevelRecord(content_test::Board("6K1/8/8/5r2/7k/8/6p1/8")) + "\n");
  const Result r =
      RunCli({"bookcheck", TempFile("book.txt", "6K1/8/8/5r2/7k/8/6p1/8/ b - - g8h8\n"), "--levels", levels});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("first defence stored for 1 of 1 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("in 0 of 1 (0%) with the player first, 0 of 1 (0%) with the computer first"), std::string::npos)
      << r.out;
  const Result none =
      RunCli({"bookcheck", TempFile("book.txt", "8/8/8/8/8/8/8/k6K/ b - - h1g1\n"), "--levels", levels});
  ASSERT_EQ(none.code, 0) << none.err;
  EXPECT_NE(none.out.find("first defence stored for 0 of 1 "), std::string::npos) << none.out;
}

}  // namespace
