/*
 * Runs whole chess-cli command lines inside the test process and compares exit code, output and
 * error text. Success gives code 0 and a result on the output; input that cannot be used gives
 * code 2, no output and a single error line. Expected counts and verdicts come from small
 * positions that can be checked by hand or from the starting position.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/run_cli.h"

namespace chess_cli {
namespace {

using testing::RunCli;

constexpr const char* Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

TEST(ChessCli, PerftTakesTheFenAsOneArgumentOrAsWords) {
  // From the start each side has 20 moves, 16 by pawns and 4 by knights, so depth 2 gives 20 * 20
  // = 400 whichever side begins. The second call also ends the placement with "/" and leaves out
  // the later fields.
  EXPECT_EQ(RunCli({"perft", "3", Start}).out, "8902\n");
  EXPECT_EQ(RunCli({"perft", "2", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/", "b"}).out, "400\n");
}

TEST(ChessCli, DivideEndsWithTheTotal) {
  // The king on h1 has three squares and the pawn on a7 promotes in four ways: 3 + 4 = 7.
  const testing::CliResult o = RunCli({"divide", "1", "8/P7/8/8/8/8/8/k6K w - - 0 1"});
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out, "H1G1 1\nH1H2 1\nH1G2 1\nA7A8=Q 1\nA7A8=R 1\nA7A8=B 1\nA7A8=N 1\ntotal 7\n");
}

TEST(ChessCli, FenPrintsTheThreeTexts) {
  // The en-passant field and both clocks are left out and come back as "-", 0 and 1. The castling
  // letters are kept as given, although no rooks stand on the board.
  const testing::CliResult o = RunCli({"fen", "4k3/8/8/8/8/8/8/4K3 b Kq"});
  EXPECT_EQ(o.out, "4k3/8/8/8/8/8/8/4K3/\n4k3/8/8/8/8/8/8/4K3/ b Kq -\n4k3/8/8/8/8/8/8/4K3/ b Kq - 0 1\n");
}

TEST(ChessCli, StatusJudgesTheSideThatJustMoved) {
  // The side to move is mated in the first two positions, so the other side wins. In the third the
  // king on h8 is not in check but has no free square, which is stalemate and a draw.
  EXPECT_EQ(RunCli({"status", "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1"}).out, "WhiteWin\n");
  EXPECT_EQ(RunCli({"status", "8/8/8/8/8/6k1/6q1/7K w"}).out, "BlackWin\n");
  EXPECT_EQ(RunCli({"status", "7k/5Q2/6K1/8/8/8/8/8 b"}).out, "Draw\n");
  EXPECT_EQ(RunCli({"status", Start}).out, "NowPlaying\n");
}

struct BadInput {
  std::vector<std::string> args;
  const char* message;  // part of the one-line message
};

TEST(ChessCli, BadInputGetsOneLineAndExitCodeTwo) {
  // Ranks are named as on the board, from 8 down, so a fault in the first group is reported for
  // rank 8 and one in the last group for rank 1.
  const BadInput cases[] = {
      {{"perft", "3", "8/8/8/8/8/8/8 w"}, "7 ranks, not 8"},
      {{"perft", "3", "8/8/8/8/8/8/8/8/8 w"}, "9 ranks, not 8"},
      {{"perft", "3", "9/8/8/8/8/8/8/8 w"}, "count '9' in rank 8 is not 1 to 8"},
      {{"perft", "3", "7/8/8/8/8/8/8/8 w"}, "rank 8 covers 7 squares"},
      {{"perft", "3", "8/8/8/8/8/8/8/ppppppppp w"}, "rank 1 covers 9 squares"},
      {{"perft", "3", "8/8/8/8/8/8/8/7x w"}, "unknown piece letter 'x'"},
      {{"perft", "3", "8/8/8/8/8/8/8/8 x"}, "side to move 'x'"},
      {{"perft", "3", "8/8/8/8/8/8/8/8"}, "side to move"},
      {{"perft", "3", "8/8/8/8/8/8/8/8 w KK"}, "castling field 'KK'"},
      {{"perft", "3", "8/8/8/8/8/8/8/8 w KQx"}, "castling field"},
      {{"perft", "3", "8/8/8/8/8/8/8/8 w - e4"}, "en-passant field"},
      {{"perft", "3", "8/8/8/8/8/8/8/8 w - - x 1"}, "halfmove clock"},
      {{"perft", "-1", Start}, "DEPTH must be a whole number"},
      {{"perft", "99", Start}, "DEPTH must be a whole number"},
      {{"perft", "2.5", Start}, "DEPTH must be a whole number"},
      {{"perft", "3"}, "missing FEN"},
      {{"perft"}, "missing DEPTH"},
      {{"perft", "3", Start, "--fast", "1"}, "unknown option '--fast'"},
      {{"divide", "0", Start}, "at least 1"},
      {{"status"}, "missing FEN"},
      {{"castle"}, "unknown command 'castle'"},
  };
  for (const BadInput& c : cases) {
    const testing::CliResult o = RunCli(c.args);
    EXPECT_EQ(o.code, 2) << c.message;
    EXPECT_EQ(o.out, "") << c.message;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    // The first line break must also be the last character, which allows exactly one line.
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
  }
}

// A folder, a FIFO or a missing file where an input file is named: the
// command stops with one line naming it, never reads it as empty.
TEST(ChessCli, AnUnreadableInputFileIsAnErrorInEveryCommand) {
  const std::string folder = ::testing::TempDir() + "cli_unreadable";
  const std::string fifo = folder + "/fifo";
  // Clears what a stopped run may have left; mkfifo below fails when its path already exists.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Nothing ever writes to this FIFO, so a command that simply opened it for reading would block
  // and hang the test instead of failing.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& file : {folder, fifo, folder + "/missing"}) {
    // The file is the main input of the first three commands and an option's value in the last, so
    // both ways of naming one are covered.
    const std::vector<std::string> commands[] = {
        {"levels", file},
        {"bookcheck", file},
        {"book", file, Start},
        {"bestmove", "normal", Start, "--history", file},
    };
    for (const std::vector<std::string>& args : commands) {
      const testing::CliResult o = RunCli(args);
      EXPECT_EQ(o.code, 2) << args[0] << " " << file;
      EXPECT_EQ(o.out, "") << args[0] << " " << file;
      EXPECT_NE(o.err.find("cannot "), std::string::npos) << o.err;
      EXPECT_NE(o.err.find(file), std::string::npos) << o.err;
      EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    }
  }
  std::filesystem::remove_all(folder);
}

TEST(ChessCli, HelpAndUsage) {
  const testing::CliResult help = RunCli({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("usage: chess-cli COMMAND"), std::string::npos);
  for (const char* name : {"perft", "divide", "fen", "status"}) EXPECT_NE(help.out.find(name), std::string::npos);
  const testing::CliResult usage = RunCli({"perft", "--help"});
  EXPECT_EQ(usage.code, 0);
  // A search from the end limited to position 0 matches only at the start, so the usage line must
  // come first.
  EXPECT_EQ(usage.out.rfind("usage: chess-cli perft DEPTH FEN\n", 0), 0u);
  // An empty command line is an error, unlike a request for help.
  EXPECT_EQ(RunCli({}).code, 2);
}

}  // namespace
}  // namespace chess_cli
