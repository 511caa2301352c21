// The preference store must survive crashes and damaged files: the old or
// the new store, never a crash or an empty store when a good copy exists.
#include "platform/preferences.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "platform/dev_log.h"
#include "platform/files.h"
#include "test_assets.h"

namespace platform {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  PreferencesTest() { log.SetQuiet(true); }

  std::filesystem::path file() const { return folders.data() / "preferences.txt"; }
  std::filesystem::path backup() const { return Preferences::BackupPathFor(file()); }

  Preferences Reopen() {
    Preferences p;
    p.Open(file(), log);
    return p;
  }
  static void Overwrite(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  }
  static std::string Contents(const std::filesystem::path& path) {
    std::string text, error;
    ReadWholeFile(path, text, error);
    return text;
  }
  // Whether a line written after line `from` of the log contains `part`.
  bool Logged(const std::string& part, size_t from = 0) const {
    for (size_t i = from; i < log.Recent().size(); ++i)
      if (log.Recent()[i].find(part) != std::string::npos) return true;
    return false;
  }

  testing::TestFolders folders;
  DevLog log;
};

TEST_F(PreferencesTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
  Preferences p = Reopen();
  EXPECT_FALSE(p.HasKey("firstTime"));
  EXPECT_EQ(p.GetInt("firstTime"), 0);
  EXPECT_EQ(p.GetInt("npa", 1), 1);
  EXPECT_EQ(p.GetText("USER_DATA", "none"), "none");
  EXPECT_TRUE(log.Recent().empty());
}

TEST_F(PreferencesTest, ChangesWaitForTheFlushAndAllReachTheFile) {
  Preferences p = Reopen();
  p.SetInt("firstTime", 1);
  p.SetInt("npa", 0);
  EXPECT_TRUE(p.Dirty());
  EXPECT_FALSE(std::filesystem::exists(file()));
  EXPECT_TRUE(p.Flush());
  EXPECT_FALSE(p.Dirty());
  EXPECT_EQ(Reopen().GetInt("npa", 1), 0);
  p.SetInt("npa", 0);  // no change: nothing to write
  EXPECT_FALSE(p.Dirty());
}

TEST_F(PreferencesTest, EveryChangeReachesTheFile) {
  {
    Preferences p = Reopen();
    p.SetInt("firstTime", 1);
    p.SetText("USER_DATA", "*+1-0-0+0-0-0");
    p.SetInt("BEST_SCORE", -7);
  }
  Preferences p = Reopen();
  EXPECT_EQ(p.GetInt("firstTime"), 1);
  EXPECT_EQ(p.GetText("USER_DATA"), "*+1-0-0+0-0-0");
  EXPECT_EQ(p.GetInt("BEST_SCORE"), -7);
  EXPECT_EQ(p.GetText("firstTime", "fallback"), "fallback");  // a number is not a text
  EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(file())));
}

// Keys built by appending: IndexKey(i) makes GCC 12 warn falsely (-Wrestrict).
std::string KeyOf(const std::string& text) {
  std::string key = text;
  key += "#key";
  return key;
}
std::string IndexKey(size_t i) {
  std::string key(1, 'k');
  key += std::to_string(i);
  return key;
}

TEST_F(PreferencesTest, ArbitraryTextsAndKeysRoundTrip) {
  const std::string texts[] = {"", "tab\there", "line\nbreak\r\n", "back\\slash\\n", "end\t3\tdeadbeef\n",
                               std::string("nul\0inside", 10), "\xc3\xa9t\xc3\xa9 \xe2\x99\x9e", " spaces  "};
  {
    Preferences p = Reopen();
    for (size_t i = 0; i < std::size(texts); ++i) {
      p.SetText(IndexKey(i), texts[i]);
      p.SetInt(KeyOf(texts[i]), static_cast<int>(i));
    }
  }
  Preferences p = Reopen();
  EXPECT_TRUE(log.Recent().empty());
  for (size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(p.GetText(IndexKey(i), "?"), texts[i]);
    EXPECT_EQ(p.GetInt(KeyOf(texts[i]), -1), static_cast<int>(i));
  }
}

TEST_F(PreferencesTest, DamagedFileIsReportedAndTheLastGoodCopyUsed) {
  {
    Preferences p = Reopen();
    p.SetInt("firstTime", 1);
    p.Flush();
    p.SetInt("npa", 0);  // written at the end: the backup holds the store with firstTime only
  }
  const std::string good = Contents(file());
  const std::string damages[] = {
      good.substr(0, good.size() / 2),   // cut short
      "",                                // emptied (power loss after the rename)
      good.substr(0, good.size() - 1),   // last line break lost
      [&] { std::string s = good; s[s.find("npa") + 4] = '7'; return s; }(),  // a changed byte
      "\x89PNG garbage",
  };
  for (const std::string& damaged : damages) {
    Overwrite(file(), damaged);
    const size_t mark = log.Recent().size();
    Preferences p = Reopen();
    EXPECT_TRUE(Logged("unreadable", mark)) << damaged;
    EXPECT_EQ(p.GetInt("firstTime"), 1);
    EXPECT_FALSE(p.HasKey("npa"));  // the change that was in the damaged file is lost, nothing more
    // The main file is repaired from the backup at once.
    EXPECT_EQ(Reopen().GetInt("firstTime"), 1);
  }
}

TEST_F(PreferencesTest, CrashBetweenWriteAndRenameLeavesTheOldStore) {
  {
    Preferences p = Reopen();
    p.SetInt("firstTime", 1);
  }
  // The new version was being written when the program died: a complete or
  // a half-written temporary file, never renamed.
  for (const std::string& tmp : {std::string("chess-puzzles preferences 1\ni\tfirstTime\t0\n"), Contents(file())}) {
    Overwrite(TemporaryPathFor(file()), tmp);
    Preferences p = Reopen();
    EXPECT_EQ(p.GetInt("firstTime"), 1);
    p.SetInt("npa", 0);  // the next write replaces the leftover
    p.Flush();
    EXPECT_EQ(Reopen().GetInt("npa", 1), 0);
    p.DeleteKey("npa");
  }
  EXPECT_TRUE(log.Recent().empty());
}

TEST_F(PreferencesTest, CrashWithTheMainFileGoneUsesTheBackup) {
  {
    Preferences p = Reopen();
    p.SetInt("firstTime", 1);
    p.Flush();
    p.SetInt("npa", 0);
  }
  std::filesystem::remove(file());
  Preferences p = Reopen();
  EXPECT_TRUE(Logged("missing"));
  EXPECT_EQ(p.GetInt("firstTime"), 1);
}

TEST_F(PreferencesTest, BothCopiesDamagedStartsEmpty) {
  {
    Preferences p = Reopen();
    p.SetInt("a", 1);
    p.SetInt("b", 2);
  }
  Overwrite(file(), "rubbish");
  Overwrite(backup(), "more rubbish");
  Preferences p = Reopen();
  EXPECT_TRUE(Logged("no good copy"));
  EXPECT_FALSE(p.HasKey("a"));
  p.SetInt("c", 3);
  p.Flush();
  EXPECT_EQ(Reopen().GetInt("c"), 3);
}

// Links planted at the store's names or its temporary names never receive
// the store: the files they name stay as they were.
TEST_F(PreferencesTest, APlantedLinkNeverReceivesTheStore) {
  std::filesystem::create_directories(folders.data());
  const std::filesystem::path victim = folders.data() / "victim.txt";
  Overwrite(victim, "precious");
  for (const std::filesystem::path& name :
       {TemporaryPathFor(file()), TemporaryPathFor(backup()), file(), backup()}) {
    SCOPED_TRACE(name.filename().string());
    std::filesystem::remove(name);
    std::filesystem::create_symlink(victim, name);
    Preferences p = Reopen();
    p.SetInt("round", p.GetInt("round") + 1);
    ASSERT_TRUE(p.Flush());
    p.SetInt("round", p.GetInt("round") + 1);  // the second write backs up the first
    ASSERT_TRUE(p.Flush());
    EXPECT_EQ(Contents(victim), "precious");
    for (const std::filesystem::path& store : {file(), backup()})
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(store))) << store;
  }
}

TEST_F(PreferencesTest, UnwritableFolderKeepsTheStoreInMemoryAndRetries) {
  std::filesystem::create_directories(folders.data());
  Overwrite(folders.data() / "blocker", "a file where a folder is needed");
  Preferences p;
  p.Open(folders.data() / "blocker" / "preferences.txt", log);
  p.SetInt("firstTime", 1);
  EXPECT_FALSE(p.Flush());
  p.SetInt("npa", 0);
  EXPECT_FALSE(p.Flush());
  EXPECT_EQ(p.GetInt("firstTime"), 1);
  EXPECT_TRUE(Logged("preferences: cannot"));
  EXPECT_EQ(log.Recent().size(), 1u);  // reported once, not at every write
  std::filesystem::remove(folders.data() / "blocker");
  EXPECT_TRUE(p.Flush());
  Preferences again;
  again.Open(folders.data() / "blocker" / "preferences.txt", log);
  EXPECT_EQ(again.GetInt("npa", 1), 0);
}

// A child process saves the store over and over, each version with every
// key at one value, until it is killed at some moment of a save: the store
// read afterwards is one whole version, never a mix, and later than the last.
TEST_F(PreferencesTest, KilledWhileSavingLeavesAWholeVersion) {
  constexpr int kKeys = 20;
  std::mt19937 random(7);
  int last = 0;
  for (int round = 0; round < 25; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Preferences p = Reopen();
      for (int version = p.GetInt(IndexKey(0)) + 1;; ++version) {
        for (int k = 0; k < kKeys; ++k) p.SetInt(IndexKey(k), version);
        p.Flush();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(5000 + random() % 20000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const size_t logged = log.Recent().size();
    Preferences p = Reopen();
    const int version = p.GetInt(IndexKey(0), last);  // killed before its first save: still the last version
    for (int k = 1; k < kKeys; ++k) ASSERT_EQ(p.GetInt(IndexKey(k), last), version) << "round " << round;
    EXPECT_GE(version, last);
    EXPECT_FALSE(Logged("no good copy", logged));
    last = version;
  }
  EXPECT_GT(last, 25);  // the child did save, again and again
}

}  // namespace
}  // namespace platform
