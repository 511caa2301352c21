// Files that cannot be read as files: a folder in a file's place, a FIFO, a
// read error after a good open, a name holding a NUL byte. Each gives a
// message naming the file, or the store's fallback; none throws.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "fake_backend.h"
#include "platform/assets.h"
#include "platform/dev_log.h"
#include "platform/files.h"
#include "platform/preferences.h"
#include "platform/runtime.h"
#include "test_assets.h"

namespace platform {
namespace {

// Each case pairs a path with a phrase the message must hold. The loop checks the phrase and the
// folder part of the path apart, so the rest of the wording can change freely.
TEST(UnreadableFileTest, EveryFailureNamesTheFileAndNothingThrows) {
  testing::TestFolders folders;
  const std::filesystem::path folder = folders.data() / "folder.txt";
  const std::filesystem::path fifo = folders.data() / "fifo.txt";
  std::filesystem::create_directories(folder);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::filesystem::path path;
    std::string says;
  };
  // The count of 7 keeps the whole of "a\0b.txt" in the string; without it the literal would end
  // at the NUL and the case would test a file named "a".
  const Case cases[] = {
      {folder, "it is a folder"},
      {fifo, "not a regular file"},  // opening it would wait for a writer
      {"/proc/self/mem", "cannot read"},  // opens, then every read fails
      {folders.data() / "missing.txt", "no such file"},
      {folders.data() / std::string("a\0b.txt", 7), "NUL"},
  };
  for (const Case& c : cases) {
    // Starting ok at true makes a throw fail the EXPECT_FALSE too, since the assignment would then
    // never happen.
    std::string content = "stale", error;
    bool ok = true;
    EXPECT_NO_THROW(ok = ReadWholeFile(c.path, content, error)) << c.path;
    EXPECT_FALSE(ok) << c.path;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // Just the first character of the name is looked for, because a name with a NUL need not
    // appear in the message byte for byte. For /proc/self/mem the text sought is "/proc/self/m".
    const std::string shown = c.path.filename().string().substr(0, 1);
    EXPECT_NE(error.find(c.path.parent_path().string() + "/" + shown), std::string::npos) << error;
  }
}

TEST(UnreadableFileTest, APictureThatIsAFolderOrAFifoIsNamedWithoutWaiting) {
  testing::TestFolders folders;
  std::filesystem::create_directories(folders.assets() / "pictures" / "folder.png");
  ASSERT_EQ(mkfifo((folders.assets() / "pictures" / "fifo.png").c_str(), 0600), 0);
  Assets assets(folders.assets());
  for (const char* name : {"folder", "fifo"}) {
    Picture picture;
    std::string error;
    EXPECT_FALSE(assets.FindPicture(name, picture, error));
    // The expected text has no extension: the lookup goes by bare name, and the search succeeds
    // whatever follows it in the message.
    EXPECT_NE(error.find(std::string("no picture file ") + (folders.assets() / "pictures" / name).string()),
              std::string::npos) << error;
  }
}

TEST(UnreadableFileTest, ALogFileThatIsAFifoOrAFolderIsRefusedWithoutWaiting) {
  testing::TestFolders folders;
  std::filesystem::create_directories(folders.data() / "folder.txt");
  ASSERT_EQ(mkfifo((folders.data() / "fifo.txt").c_str(), 0600), 0);
  for (const char* name : {"fifo.txt", "folder.txt"}) {
    DevLog log;
    log.SetQuiet(true);
    EXPECT_FALSE(log.SetFile(folders.data() / name)) << name;
    // A refused file must leave the log usable, so a line sent afterwards still has to reach
    // Recent().
    log.Line("kept in memory");
    EXPECT_EQ(log.Recent().back(), "kept in memory");
  }
}

TEST(UnreadableFileTest, AWriteRefusesANameWithANulByteInsteadOfCuttingIt) {
  testing::TestFolders folders;
  std::filesystem::create_directories(folders.data());
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(folders.data() / std::string("a\0b.json", 8), "{}", error));
  // The message spells the NUL as a backslash and a zero, two visible characters.
  EXPECT_NE(error.find("a\\0b.json"), std::string::npos) << error;
  // An empty folder shows that neither a file with the cut name "a" nor a temporary file was left
  // behind.
  EXPECT_TRUE(std::filesystem::is_empty(folders.data()));
}

TEST(UnreadableFileTest, AFolderInThePlaceOfThePreferenceFileGivesTheBackup) {
  testing::TestFolders folders;
  DevLog log;
  log.SetQuiet(true);
  const std::filesystem::path file = folders.data() / "preferences.txt";
  {
    // Two writes are needed to get a backup: Flush stores firstTime alone, then the end of this
    // scope stores both keys and leaves the earlier state as the backup.
    Preferences p;
    p.Open(file, log);
    p.SetInt("firstTime", 1);
    p.Flush();
    p.SetInt("npa", 0);  // written as the store goes: the backup holds firstTime alone
  }
  std::filesystem::remove(file);
  // The child folder makes the path a folder that is not empty, which a plain remove cannot clear
  // away.
  std::filesystem::create_directories(file / "inside");
  Preferences p;
  EXPECT_NO_THROW(p.Open(file, log));
  // The main file is gone, so the value 1 can only come from the backup.
  EXPECT_EQ(p.GetInt("firstTime"), 1);
  ASSERT_FALSE(log.Recent().empty());
  EXPECT_NE(log.Recent()[0].find("preferences.txt is unreadable (cannot read"), std::string::npos) << log.Recent()[0];
  EXPECT_NE(log.Recent()[0].find("using the last good copy"), std::string::npos) << log.Recent()[0];
  p.SetInt("firstTime", 2);  // the folder cannot be replaced: kept in memory, no throw
  EXPECT_NO_THROW(p.Flush());
  EXPECT_EQ(p.GetInt("firstTime"), 2);
}

TEST(UnreadableFileTest, AFolderInThePlaceOfAScreenDescriptionIsNamed) {
  testing::TestFolders folders;
  std::filesystem::create_directories(folders.assets() / "screens" / "set0.json");
  testing::FakeBackend backend;
  Registry registry;
  Runtime rt(backend, registry, {folders.assets(), {}, true});
  std::string error;
  bool ok = true;
  EXPECT_NO_THROW(ok = rt.CheckScreenSets(error));
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("set0.json: no such screen set (cannot read"), std::string::npos) << error;
  // The outcome of the load is read from rt.Error(), which must name the file as CheckScreenSets
  // did.
  EXPECT_NO_THROW(rt.LoadScreenSet(0));
  EXPECT_NE(rt.Error().find("set0.json"), std::string::npos) << rt.Error();
}

}  // namespace
}  // namespace platform
