// Files the program reads and writes on behalf of outside names.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/assets.h"
#include "platform/data_folder.h"
#include "platform/dev_log.h"
#include "platform/files.h"
#include "platform/random_source.h"
#include "test_assets.h"

namespace platform {
namespace {

TEST(DataFolderTest, WritesOnlyInsideTheFolder) {
  testing::TestFolders folders;
  DataFolder data(folders.data());
  std::string error;
  ASSERT_TRUE(data.Write("Resources/level.txt", "0-3-0-5;\n", error)) << error;
  std::string back;
  // TestFolders makes only the assets side of its tree, so for this read to succeed the write
  // above had to create both the data folder and Resources inside it.
  ASSERT_TRUE(data.Read("Resources/level.txt", back, error));
  EXPECT_EQ(back, "0-3-0-5;\n");
  ASSERT_TRUE(data.Write("Resources/level.txt", "\n", error));  // replaces the whole content
  data.Read("Resources/level.txt", back, error);
  EXPECT_EQ(back, "\n");

  // Each name breaks one rule of a plain relative path: a leading slash, a step up, an empty part,
  // a dot part, a trailing slash, an empty name, a backslash or a control character. Some of them,
  // such as "./a", would still land inside the folder, so the rule is about the form of the name
  // and not only about where it leads.
  for (const char* bad : {"/Resources/level.txt", "../level.txt", "Resources/../../x", "a//b", "./a", "a/", "",
                          "a\\..\\b", "..", "a/./b", "tab\there"}) {
    std::filesystem::path p;
    EXPECT_FALSE(data.Resolve(bad, p, error)) << bad;
    EXPECT_FALSE(data.Write(bad, "x", error)) << bad;
    // Resolve and Write share one error string, so this reads the message left by Write, the later
    // call.
    EXPECT_NE(error.find("refused"), std::string::npos) << bad;
  }
  // The parent of the data folder is the scratch root, which is where "../level.txt" would have
  // landed.
  EXPECT_FALSE(std::filesystem::exists(folders.data().parent_path() / "level.txt"));
}

// RecordSync is a plain function with no state of its own, so the names it sees and the answer it
// gives live here, shared by the tests that install it.
std::vector<std::string> synced;
bool syncSucceeds = true;
bool RecordSync(const std::filesystem::path& path) {
  synced.push_back(path.filename().string());
  return syncSucceeds;
}

TEST(AtomicWriteTest, ContentReachesTheDiskBeforeTheRename) {
  testing::TestFolders folders;
  const std::filesystem::path file = folders.data() / "store.txt";
  SetSyncToDisk(&RecordSync);
  std::string error, back;
  EXPECT_TRUE(WriteFileAtomically(file, "old", error));
  // Order matters here: the temporary file is synced first and the folder holding it afterwards.
  // RecordSync keeps only the last part of each path, so the random name of the scratch root does
  // not matter.
  EXPECT_EQ(synced, (std::vector<std::string>{"store.txt.tmp", "data"}));
  // From here RecordSync reports failure. The second write must then fail, leave "old" in place
  // and take its temporary file away.
  syncSucceeds = false;
  EXPECT_FALSE(WriteFileAtomically(file, "new", error));
  EXPECT_NE(error.find("onto the disk"), std::string::npos);
  // The hook is set through a free function and not on an object, so it would outlast this test if
  // it were not taken out.
  SetSyncToDisk(nullptr);
  ReadWholeFile(file, back, error);
  EXPECT_EQ(back, "old");
  EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(file)));
}

// Whatever stands at the temporary name or at the file's own name, a write
// makes a fresh regular file and never changes a file a link points to.
TEST(AtomicWriteTest, APlantedLinkOrStaleFileIsReplacedNeverWrittenThrough) {
  enum class Planted { LinkAtTemporary, DanglingLinkAtTemporary, StaleTemporary, LinkAtName, LinkAtBoth };
  for (const Planted planted : {Planted::LinkAtTemporary, Planted::DanglingLinkAtTemporary, Planted::StaleTemporary,
                                Planted::LinkAtName, Planted::LinkAtBoth}) {
    // A failure prints the number of the case, counted from zero: 3 is LinkAtName.
    SCOPED_TRACE(static_cast<int>(planted));
    testing::TestFolders folders;
    const std::filesystem::path file = folders.data() / "store.txt", victim = folders.data().parent_path() / "victim.txt";
    // The data folder does not exist yet, and neither a link nor a stale file can be planted in a
    // missing folder.
    std::filesystem::create_directories(folders.data());
    // The unnamed stream closes at the end of the statement, so the text is in the file before the
    // write under test begins.
    std::ofstream(victim) << "precious";
    const std::filesystem::path tmp = TemporaryPathFor(file);
    switch (planted) {
      case Planted::LinkAtTemporary: std::filesystem::create_symlink(victim, tmp); break;
      // Opening a dangling link for writing would create its target, which is why the end of the
      // loop checks that "nowhere" still does not exist.
      case Planted::DanglingLinkAtTemporary: std::filesystem::create_symlink(folders.data().parent_path() / "nowhere", tmp); break;
      case Planted::StaleTemporary: std::ofstream(tmp) << "left by a crash"; break;
      case Planted::LinkAtName: std::filesystem::create_symlink(victim, file); break;
      case Planted::LinkAtBoth:
        std::filesystem::create_symlink(victim, file);
        std::filesystem::create_symlink(victim, tmp);
        break;
    }
    std::string error, back;
    ASSERT_TRUE(WriteFileAtomically(file, "new", error)) << error;
    // symlink_status looks at the name itself. A plain is_regular_file(file) would follow a link
    // to the victim and pass even if the link had survived.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    ASSERT_TRUE(ReadWholeFile(file, back, error));
    EXPECT_EQ(back, "new");
    ASSERT_TRUE(ReadWholeFile(victim, back, error));
    EXPECT_EQ(back, "precious");
    // Here too the name itself is examined, because exists(tmp) follows links and would report a
    // dangling link left behind as absent.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(tmp)));
    EXPECT_FALSE(std::filesystem::exists(folders.data().parent_path() / "nowhere"));
  }
}

// A folder in the file's place is refused before anything is written.
TEST(AtomicWriteTest, AFolderAtTheNameIsRefusedWithoutWritingOrSyncing) {
  testing::TestFolders folders;
  const std::filesystem::path file = folders.data() / "store.txt";
  std::filesystem::create_directories(file);
  // The list still holds names from any earlier test that used the hook, and the check below needs
  // it to start empty.
  synced.clear();
  SetSyncToDisk(&RecordSync);
  std::string error;
  // Starting from None proves that the call itself set the fault to Other.
  WriteFault fault = WriteFault::None;
  EXPECT_FALSE(WriteFileAtomically(file, "new", error, fault));
  SetSyncToDisk(nullptr);
  EXPECT_EQ(error, "cannot replace " + file.string() + ": it is a folder");
  EXPECT_EQ(fault, WriteFault::Other);
  EXPECT_TRUE(synced.empty());
  EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(file)));
}

TEST(AssetsTest, TextResourcesAndPictureSizes) {
  testing::TestFolders folders;
  folders.WriteAsset("level.txt", "0-3-0-5;1-3-7-5;\n");
  folders.WritePicture("board", 720, 720);
  // The name ends in .png but the content starts as a GIF, so the lookup has to judge the bytes
  // and not the extension.
  folders.WriteAsset("pictures/broken.png", "GIF89a");
  Assets assets(folders.assets());
  std::string text, error;
  ASSERT_TRUE(assets.Text("level", text, error));
  EXPECT_EQ(text, "0-3-0-5;1-3-7-5;\n");
  EXPECT_FALSE(assets.Text("book", text, error));
  // This path leads back to the level.txt written above, so the refusal cannot be put down to a
  // missing file; the form of the name is what fails.
  EXPECT_FALSE(assets.Text("../assets/level", text, error));

  Picture p;
  ASSERT_TRUE(assets.FindPicture("board", p, error));
  EXPECT_EQ(p, (Picture{"board", 720, 720}));
  EXPECT_FALSE(assets.FindPicture("broken", p, error));
  EXPECT_NE(error.find("not a PNG"), std::string::npos);
  EXPECT_FALSE(assets.FindPicture("missing", p, error));
}

TEST(DevLogTest, LinesReachTheFileAndALargeFileIsRotated) {
  testing::TestFolders folders;
  const std::filesystem::path file = folders.data() / "log.txt";
  {
    DevLog log;
    log.SetQuiet(true);
    ASSERT_TRUE(log.SetFile(file));
    log.Line("Level:3");
    log.Line("Star:2");
    EXPECT_EQ(log.Recent().back(), "Star:2");
  }
  std::string text, error;
  ASSERT_TRUE(ReadWholeFile(file, text, error));
  EXPECT_EQ(text, "Level:3\nStar:2\n");
  // Growing the file to one byte past the limit is enough to make the next log rotate it, without
  // writing that many lines.
  std::filesystem::resize_file(file, DevLog::kRotateBytes + 1);
  DevLog log;
  log.SetQuiet(true);
  ASSERT_TRUE(log.SetFile(file));
  log.Line("fresh");
  // The second log is still open here, so a line has to reach the file without waiting for the log
  // to be destroyed.
  ASSERT_TRUE(ReadWholeFile(file, text, error));
  EXPECT_EQ(text, "fresh\n");
  EXPECT_TRUE(std::filesystem::exists(folders.data() / "log.txt.old"));
}

TEST(DevLogTest, ALinkAtTheLogsNameIsReplacedNotWrittenThrough) {
  testing::TestFolders folders;
  const std::filesystem::path file = folders.data() / "log.txt", victim = folders.data() / "victim.txt";
  std::filesystem::create_directories(folders.data());
  std::ofstream(victim) << "precious";
  std::filesystem::create_symlink(victim, file);
  {
    DevLog log;
    log.SetQuiet(true);
    ASSERT_TRUE(log.SetFile(file));
    log.Line("Level:3");
  }
  std::string text, error;
  // The link itself has to be gone; following it would find the victim, which is a regular file
  // too.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
  ASSERT_TRUE(ReadWholeFile(file, text, error));
  EXPECT_EQ(text, "Level:3\n");
  ASSERT_TRUE(ReadWholeFile(victim, text, error));
  EXPECT_EQ(text, "precious");
}

TEST(RandomSourceTest, SeededSourceRepeatsAndStaysInRange) {
  RandomSource a(42), b(42);
  std::vector<int> counts(6);
  for (int i = 0; i < 6000; ++i) {
    // The upper end is exclusive, so the draws are 1 to 6. The checks below must pass before x - 1
    // is used as an index into the six counts.
    int x = a.Range(1, 7);
    ASSERT_EQ(x, b.Range(1, 7));
    ASSERT_GE(x, 1);
    ASSERT_LT(x, 7);
    ++counts[x - 1];
  }
  for (int c : counts) EXPECT_GT(c, 800);  // roughly uniform: 1000 expected each
  // An empty range gives back its start.
  EXPECT_EQ(a.Range(5, 5), 5);
  // The widest range there is: below its end, and both halves drawn.
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    // The width of this range, 4294967295, does not fit an int either, so computing it in int
    // would overflow.
    const int x = a.Range(-2147483647 - 1, 2147483647);
    ASSERT_LT(x, 2147483647);
    (x < 0 ? negative : positive) = true;
  }
  EXPECT_TRUE(negative && positive);
}

}  // namespace
}  // namespace platform
