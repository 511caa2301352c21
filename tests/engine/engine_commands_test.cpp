// chess-cli's engine commands: their output lines and their refusals of
// bad input (one line, exit code 2).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine_fixture.h"
#include "tests/cli/run_cli.h"

namespace engine_test {
namespace {

using chess_cli::testing::RunCli;
using Result = chess_cli::testing::CliResult;

// Gives the tests temporary files that are removed after each test, before the base class cleans
// up.
class EngineCommands : public EngineTest {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    // The process id keeps test processes running side by side from overwriting each other's
    // files. Within one test, the same name twice would mean the same file.
    const std::filesystem::path p =
        std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    // Binary mode keeps line endings as given, and the temporary stream closes at the end of this
    // statement, so the text is on disk before a command reads it.
    std::ofstream(p, std::ios::binary) << text;
    files_.push_back(p);
    return p;
  }
  void TearDown() override {
    for (const auto& p : files_) std::filesystem::remove(p);
    EngineTest::TearDown();
  }
  std::vector<std::filesystem::path> files_;
};

TEST_F(EngineCommands, EvalFromEitherSide) {
  // The first argument picks whose view the score takes, so the same board gives 50 and -50. The
  // side to move comes either as its own argument or inside the full FEN.
  EXPECT_EQ(RunCli({"eval", "w", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", "b"}).out, "50\n");
  EXPECT_EQ(RunCli({"eval", "b", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"}).out, "-50\n");
}

TEST_F(EngineCommands, BestmovePrintsMoveScoreAndDepth) {
  const Result r = RunCli({"bestmove", "normal", "6k1/5ppp/8/8/8/8/5PPP/R5K1", "w"});
  EXPECT_EQ(r.code, 0);
  // The rook mates on the back rank. A king taken at the root scores 10001 + 6; here it falls two
  // plies later, giving 10001 + 4 = 10005.
  EXPECT_EQ(r.out, "A1A8 10005 6\n");
  // The time goes to the error stream, so the output stays the same from run to run and can be
  // compared exactly.
  EXPECT_NE(r.err.find(" ms"), std::string::npos);
  EXPECT_EQ(RunCli({"bestmove", "hard", "7k/6Q1/6K1/8/8/8/8/8", "b"}).out, "none\n");
  EXPECT_EQ(RunCli({"bestmove", "easy", "k5r1/8/8/8/1P6/8/r7/7K", "w", "--seed", "7"}).out, "B4B5 0 0\n");
}

TEST_F(EngineCommands, BestmoveTakesAnExposedKing) {
  // Few moves: six plies at either level, and the king taken at the root
  // is worth 10001 + 6.
  for (const char* level : {"normal", "hard"})
    EXPECT_EQ(RunCli({"bestmove", level, "4k3/8/8/8/8/8/p7/4QK2", "w"}).out, "E1E8 10007 6\n") << level;
}

TEST_F(EngineCommands, HistoryFileFeedsTheRepetitionTest) {
  // The position's placement occurred twice before; appended once more, the
  // history holds a threefold repetition and every position scores 0.
  const std::string placement = "6k1/8/8/8/8/8/8/Q5K1/";
  const std::string other = "6k1/8/8/8/8/8/8/1Q4K1/";
  // The mixed line endings and the missing final newline are deliberate: both copies of the
  // placement must be recognised for the repetition to count.
  const std::filesystem::path history = Write("history", placement + "\r\n" + other + "\n" + placement + "\n" + other);
  const Result repeated = RunCli({"bestmove", "normal", "6k1/8/8/8/8/8/8/Q5K1", "w", "--history", history.string()});
  EXPECT_EQ(repeated.code, 0);
  // The output is move, score and depth, so the score is the second word.
  const std::string score = repeated.out.substr(repeated.out.find(' ') + 1);
  EXPECT_EQ(score.substr(0, score.find(' ')), "0");
  const Result fresh = RunCli({"bestmove", "normal", "6k1/8/8/8/8/8/8/Q5K1", "w"});
  EXPECT_NE(fresh.out, repeated.out);
}

TEST_F(EngineCommands, BookLooksUpTheKeyOfTheFen) {
  const std::filesystem::path book =
      Write("book", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/ w KQkq - e2e4\n");
  std::vector<std::string> replies;
  // Even with one stored reply the book sometimes declines, depending on the seed. Forty seeds are
  // tried so that both outcomes turn up.
  for (int seed = 0; seed < 40; ++seed)
    replies.push_back(RunCli({"book", book.string(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "w", "KQkq",
                              "--seed", std::to_string(seed)})
                          .out);
  EXPECT_NE(std::find(replies.begin(), replies.end(), "E2E4\n"), replies.end());
  EXPECT_NE(std::find(replies.begin(), replies.end(), "none\n"), replies.end());
  EXPECT_EQ(RunCli({"book", book.string(), "8/8/8/8/8/8/8/K6k", "w"}).out, "none\n");
}

// The nodes of the whole suite are the search's signature: a change in what
// the search visits shows here at once. Each line's nodes add up to it.
TEST_F(EngineCommands, BenchPrintsTheSuiteSignature) {
  const Result r = RunCli({"bench"});
  ASSERT_EQ(r.code, 0);
  std::istringstream lines(r.out);
  std::uint64_t sum = 0, total = 0;
  int searches = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
    if (w.size() >= 3 && w[0] == "bench") total = std::stoull(w[1]);
    // The count stands just before the word "nodes", hence the start at 1. The total and bench
    // lines are skipped, as adding them would count the same nodes again.
    for (std::size_t i = 1; i < w.size(); ++i)
      if (w[i] == "nodes" && w[0] != "total" && w[0] != "bench") {
        sum += std::stoull(w[i - 1]);
        ++searches;
      }
  }
  // Without this count, a change in the output format that matched no lines would be harder to
  // tell from a changed search.
  EXPECT_EQ(searches, 48);
  EXPECT_EQ(sum, total);
  EXPECT_EQ(total, 2298981u);
  EXPECT_NE(r.out.find(" nodes/s\n"), std::string::npos);
}

TEST_F(EngineCommands, BadInputIsOneLineAndExitCodeTwo) {
  // Covers an unknown side, level and extra word, a missing board, a negative seed, unreadable
  // files and a board of only seven ranks.
  const std::vector<std::vector<std::string>> cases = {
      {"eval", "x", "8/8/8/8/8/8/8/K6k", "w"},
      {"eval", "w"},
      {"bestmove", "medium", "8/8/8/8/8/8/8/K6k", "w"},
      {"bestmove", "hard", "8/8/8/8/8/8/8/K6k", "w", "--seed", "-1"},
      {"bestmove", "hard", "8/8/8/8/8/8/8/K6k", "w", "--history", "/nonexistent/history"},
      {"bestmove", "hard", "8/8/8/8/8/8/K6k", "w"},
      {"book", "/nonexistent/book", "8/8/8/8/8/8/8/K6k", "w"},
      {"bench", "extra"},
  };
  for (const auto& args : cases) {
    const Result r = RunCli(args);
    EXPECT_EQ(r.code, 2) << args[0] << " " << args[1];
    EXPECT_TRUE(r.out.empty());
    // Position 0 means the message must begin with the program and command name.
    EXPECT_EQ(r.err.find("chess-cli " + args[0] + ": "), 0u) << r.err;
  }
}

}  // namespace
}  // namespace engine_test
