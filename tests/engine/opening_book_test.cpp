// The opening book: the two-frame loading task, the lookup and its draw
// over every field of the line, and the authoring writer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine_fixture.h"

namespace engine_test {
namespace {

// Four fields separated by spaces. The lookup draws over these as well as the moves, so the first
// move after the key has index 4.
constexpr std::string_view StartKey = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/ w KQkq -";

class OpeningBook : public EngineTest {
 protected:
  static void Load(std::string text) {
    BookLoading task = clsChessEngine::InitBook([text](std::string_view) { return std::optional<std::string>(text); });
    while (task.Resume()) {
    }
  }
  // A source that answers each draw with the next of `picks`.
  void Script(std::vector<std::int32_t> picks) {
    // Each draw uses up one pick, so a test must supply at least as many as it causes: front() on
    // an empty vector is undefined. counts_ keeps how many fields each draw was offered. The
    // source captures this fixture but lives in class-wide state; TearDown replaces it before the
    // fixture is destroyed.
    picks_ = std::move(picks);
    counts_.clear();
    clsChessEngine::SetRandomSource([this](std::int32_t count) {
      counts_.push_back(count);
      const std::int32_t pick = picks_.front();
      picks_.erase(picks_.begin());
      return pick;
    });
  }
  std::vector<std::int32_t> picks_, counts_;
};

TEST_F(OpeningBook, LoadingTakesTwoFrames) {
  std::vector<std::string> asked;
  BookLoading task = clsChessEngine::InitBook([&](std::string_view name) {
    asked.emplace_back(name);
    return std::optional<std::string>("a\r\nb\rc\n");
  });
  // Creating the task runs none of it. The first Resume asks for the book and fills both fields,
  // the second clears isFirstTime and ends, and a further one does nothing, so the source is asked
  // once.
  EXPECT_TRUE(clsChessEngine::isFirstTime);
  EXPECT_FALSE(clsChessEngine::lineText);
  EXPECT_TRUE(task.Resume());
  EXPECT_EQ(asked, std::vector<std::string>{"book"});
  EXPECT_TRUE(clsChessEngine::isFirstTime);
  EXPECT_EQ(clsChessEngine::textInBook, "a\r\nb\rc\n");
  // Carriage return and line feed each end a line on their own, so "\r\n" leaves an empty entry
  // between a and b, and the final "\n" leaves one at the end.
  EXPECT_EQ(*clsChessEngine::lineText, (std::vector<std::string>{"a", "", "b", "c", ""}));
  EXPECT_FALSE(task.Resume());
  EXPECT_FALSE(clsChessEngine::isFirstTime);
  EXPECT_FALSE(task.Resume());
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(OpeningBook, MissingResourceLeavesOneEmptyLine) {
  // A source without the book is treated as one with empty text, and splitting that still gives
  // one line, so lineText is set but matches no key.
  BookLoading task = clsChessEngine::InitBook([](std::string_view) { return std::optional<std::string>(); });
  while (task.Resume()) {
  }
  EXPECT_EQ(clsChessEngine::textInBook, "");
  EXPECT_EQ(*clsChessEngine::lineText, std::vector<std::string>{""});
  EXPECT_FALSE(clsChessEngine::ReadFromBook(StartKey));
}

// SetUp leaves lineText without a value, and the lookup must answer nothing rather than read it.
TEST_F(OpeningBook, NothingBeforeTheBookIsLoaded) { EXPECT_FALSE(clsChessEngine::ReadFromBook(StartKey)); }

TEST_F(OpeningBook, DrawsFromEveryFieldOfTheLine) {
  Load(std::string(StartKey) + " e2e4 d2d4");
  // Six fields: the key's own four give no move, the last two do.
  Script({0, 1, 2, 3, 4, 5});
  std::vector<std::string> replies;
  for (int i = 0; i < 6; ++i) {
    const std::optional<clsMove> m = clsChessEngine::ReadFromBook(StartKey);
    replies.push_back(m ? m->ToString() : "none");
  }
  EXPECT_EQ(replies, (std::vector<std::string>{"none", "none", "none", "none", "E2E4", "D2D4"}));
  EXPECT_EQ(counts_, std::vector<std::int32_t>(6, 6));
}

TEST_F(OpeningBook, TheCompactFormDrawsAsThePlainOne) {
  // "*2" makes the field count twice in the draw, as if e2e4 were written twice: 4 + 2 + 1 = 7
  // entries, with 4 and 5 giving e2e4 and 6 giving d2d4.
  Load(std::string(StartKey) + " e2e4*2 d2d4");
  Script({4, 5, 6});
  std::vector<std::string> replies;
  for (int i = 0; i < 3; ++i) replies.push_back(clsChessEngine::ReadFromBook(StartKey)->ToString());
  EXPECT_EQ(replies, (std::vector<std::string>{"E2E4", "E2E4", "D2D4"}));
  EXPECT_EQ(counts_, std::vector<std::int32_t>(3, 7));
}

TEST_F(OpeningBook, FirstLineContainingTheKeyWins) {
  // The key may stand anywhere in a line. The second line wins by coming first, although the third
  // begins with the key itself.
  Load("junk\n>>" + std::string(StartKey) + "<< e7e8=n\n" + std::string(StartKey) + " d2d4\n");
  // The fields are ">>placement", "w", "KQkq", "-<<" and the move.
  Script({4});
  const std::optional<clsMove> m = clsChessEngine::ReadFromBook(StartKey);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->ToString(), "E7E8=N");
  EXPECT_EQ(counts_, std::vector<std::int32_t>{5});
}

TEST_F(OpeningBook, FieldsThatAreNoMoveOnTheBoardGiveNothing) {
  // Split at every single space, this gives "key" at 0, an empty field at 1, then e2e, i2i4, e0e4
  // and a1h8 at 2 to 5. The last passes because its squares exist; no board is consulted.
  Load("key  e2e i2i4 e0e4 a1h8");
  Script({1, 2, 3, 4, 5});
  EXPECT_FALSE(clsChessEngine::ReadFromBook("key"));  // the empty field between two spaces
  EXPECT_FALSE(clsChessEngine::ReadFromBook("key"));  // three characters
  EXPECT_FALSE(clsChessEngine::ReadFromBook("key"));  // file i
  EXPECT_FALSE(clsChessEngine::ReadFromBook("key"));  // rank 0
  const std::optional<clsMove> m = clsChessEngine::ReadFromBook("key");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->ToString(), "A1H8");
  // No line holds this key, so no draw may happen; the picks are already used up.
  EXPECT_FALSE(clsChessEngine::ReadFromBook("other key"));
}

TEST_F(OpeningBook, WriterReplacesTheFileWithKeyAndLowerCaseMove) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("book_writer_" + std::to_string(::getpid()));
  // The process id keeps parallel runs apart, and clearing the folder removes leftovers of an
  // earlier run. The writer must therefore create Resources itself.
  std::filesystem::remove_all(folder);
  clsMove move(BoardPoint(5, 7), BoardPoint(5, 8));
  move.PromoteTo = ChessPieceType::Queen;
  clsChessEngine::WriteToBook("old key", clsMove(BoardPoint(1, 2), BoardPoint(1, 3)), folder);
  clsChessEngine::WriteToBook(StartKey, move, folder);
  std::ifstream in(folder / "Resources" / "book.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), std::string(StartKey) + "\ne7e8=q\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "Resources" / "book.txt.tmp"));
  std::filesystem::remove_all(folder);
}

TEST_F(OpeningBook, WriterNeverWritesThroughALinkAtItsTemporaryName) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("book_writer_link_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "Resources");
  std::ofstream(folder / "victim.txt") << "precious";
  // Opening a link for writing normally follows it to its target. The writer must leave victim.txt
  // as it was and still produce a complete book.txt.
  std::filesystem::create_symlink(folder / "victim.txt", folder / "Resources" / "book.txt.tmp");
  clsChessEngine::WriteToBook(StartKey, clsMove(BoardPoint(5, 2), BoardPoint(5, 4)), folder);
  std::ifstream victim(folder / "victim.txt"), book(folder / "Resources" / "book.txt");
  std::ostringstream victimText, bookText;
  victimText << victim.rdbuf();
  bookText << book.rdbuf();
  EXPECT_EQ(victimText.str(), "precious");
  EXPECT_EQ(bookText.str(), std::string(StartKey) + "\ne2e4\n");
  std::filesystem::remove_all(folder);
}

TEST_F(OpeningBook, WriterIgnoresAFolderItCannotWrite) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("book_writer_file_" + std::to_string(::getpid()));
  std::ofstream(file) << "not a folder";
  // A regular file stands where the folder should be, so Resources cannot be created beneath it.
  // The writer must swallow that failure instead of throwing.
  EXPECT_NO_THROW(clsChessEngine::WriteToBook(StartKey, clsMove(), file));
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine_test
