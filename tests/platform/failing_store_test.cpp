// Stores on a disk that refuses writes: a failed write is kept in memory and
// tried again after a growing pause, not at every frame, at once when the
// program goes to the background or quits, and written as soon as the disk
// takes it again; the developer log hears of each kind of fault once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fake_backend.h"
#include "platform/dev_log.h"
#include "platform/files.h"
#include "platform/kept_files.h"
#include "platform/runtime.h"
#include "platform/write_retry.h"
#include "small_disk.h"
#include "test_assets.h"
#include "test_folder.h"

namespace platform {
namespace {

int LinesWith(const DevLog& log, const std::string& part) {
  return static_cast<int>(std::count_if(log.Recent().begin(), log.Recent().end(),
                                        [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

TEST(WriteRetryTest, APauseOfOneSecondDoublingUpToAMinute) {
  WriteRetry retry("store");
  DevLog log;
  log.SetQuiet(true);
  // Tried at every frame for four minutes, failing each time it is tried:
  // after 0 s the pauses are 1, 2, 4, 8, 16, 32, then 60, 60 ...
  std::vector<double> tried;
  for (int frame = 0; frame <= 240 * 60; ++frame) {
    const double now = frame / 60.0;
    if (!retry.Due(now)) continue;
    tried.push_back(now);
    retry.Failed(now, WriteFault::StorageFull, "full", &log);
  }
  const std::vector<double> expected = {0, 1, 3, 7, 15, 31, 63, 123, 183};
  ASSERT_EQ(tried.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(tried[i], expected[i], 1.0 / 60) << i;
  EXPECT_EQ(retry.Fault(), WriteFault::StorageFull);
  // Once written, the next failure waits one second again.
  retry.Written(&log);
  EXPECT_EQ(retry.Fault(), WriteFault::None);
  EXPECT_TRUE(retry.Due(300));
  retry.Failed(300, WriteFault::StorageFull, "full", &log);
  EXPECT_FALSE(retry.Due(300.9));
  EXPECT_TRUE(retry.Due(301));
}

TEST(WriteRetryTest, EachKindOfFaultIsLoggedOnce) {
  WriteRetry retry("store");
  DevLog log;
  log.SetQuiet(true);
  const WriteFault faults[] = {WriteFault::StorageFull, WriteFault::StorageFull, WriteFault::ReadOnly,
                               WriteFault::StorageFull, WriteFault::ReadOnly,    WriteFault::Other};
  double now = 0;
  for (WriteFault fault : faults) retry.Failed(now += 100, fault, "cannot write it", &log);
  EXPECT_EQ(LinesWith(log, "store: cannot write it; kept in memory"), 3);
  retry.Written(&log);
  retry.Written(&log);
  EXPECT_EQ(LinesWith(log, "store: written again"), 1);
  retry.Failed(now += 100, WriteFault::StorageFull, "cannot write it", &log);
  EXPECT_EQ(LinesWith(log, "store: cannot write it; kept in memory"), 3);
}

TEST(FaultOfTest, SystemErrorsAsThePlayerSeesThem) {
  const std::pair<std::errc, WriteFault> cases[] = {
      {std::errc::no_space_on_device, WriteFault::StorageFull},
      {std::errc::file_too_large, WriteFault::StorageFull},
      {std::errc::read_only_file_system, WriteFault::ReadOnly},
      {std::errc::permission_denied, WriteFault::ReadOnly},
      {std::errc::operation_not_permitted, WriteFault::ReadOnly},
      {std::errc::is_a_directory, WriteFault::Other},
      {std::errc::io_error, WriteFault::Other},
  };
  for (const auto& [error, fault] : cases) EXPECT_EQ(FaultOf(std::make_error_code(error)), fault);
  EXPECT_EQ(FaultOf({}), WriteFault::None);
}

// A data folder whose files cannot be written while a plain file stands in
// the folder's place.
class KeptFilesTest : public ::testing::Test {
 protected:
  KeptFilesTest() { log.SetQuiet(true); }
  void Block() {
    std::filesystem::create_directories(folders.data().parent_path());
    std::filesystem::remove_all(folders.data());
    std::ofstream(folders.data()) << "a file where the data folder should be";
  }
  void Unblock() {
    std::filesystem::remove(folders.data());
    std::filesystem::create_directories(folders.data());
  }
  std::string OnDisk(const std::string& name) const {
    std::string text, error;
    ReadWholeFile(folders.data() / name, text, error);
    return text;
  }

  testing::TestFolders folders;
  DevLog log;
  DataFolder data{folders.data()};
  KeptFiles kept{data, log};
};

TEST_F(KeptFilesTest, WhatCannotBeWrittenIsKeptReadBackAndWrittenOnceItCan) {
  Block();
  kept.Write("match.txt", "move 1", 0);
  EXPECT_EQ(kept.Fault(), WriteFault::Other);
  std::string text, error;
  ASSERT_TRUE(kept.Read("match.txt", text, error));
  EXPECT_EQ(text, "move 1");
  EXPECT_TRUE(kept.Exists("match.txt"));
  kept.Write("match.txt", "move 2", 0.5);  // waits for the pause: the last content wins
  Unblock();
  EXPECT_FALSE(kept.FlushWhenDue(0.9));
  EXPECT_TRUE(kept.FlushWhenDue(1.0));
  EXPECT_EQ(OnDisk("match.txt"), "move 2");
  EXPECT_EQ(kept.Fault(), WriteFault::None);
  EXPECT_EQ(LinesWith(log, "data folder: cannot"), 1);
  EXPECT_EQ(LinesWith(log, "data folder: written again"), 1);
}

TEST_F(KeptFilesTest, ARemovalWaitsLikeAWriteAndForcedFlushesDoNotWait) {
  kept.Write("match.txt", "move 1", 0);
  EXPECT_EQ(OnDisk("match.txt"), "move 1");
  // The folder goes read-only in effect: the removal cannot be done yet.
  const std::filesystem::path moved = folders.data().parent_path() / "moved";
  std::filesystem::rename(folders.data(), moved);
  std::ofstream(folders.data()) << "blocker";
  kept.Write("match.txt", "move 2", 1);
  kept.Remove("match.txt", 1.5);
  EXPECT_FALSE(kept.Exists("match.txt"));  // gone as far as the game is concerned
  std::string text, error;
  EXPECT_FALSE(kept.Read("match.txt", text, error));
  std::filesystem::remove(folders.data());
  std::filesystem::rename(moved, folders.data());
  EXPECT_TRUE(kept.Flush(1.2));  // going to the background: at once
  EXPECT_FALSE(std::filesystem::exists(folders.data() / "match.txt"));
}

int syncs = 0;
bool syncWorks = true;
bool CountSync(const std::filesystem::path&) {
  ++syncs;
  return syncWorks;
}

// Changes a key and the kept file at every frame, as a busy screen might.
class Busy : public Controller {
 public:
  void OnFrame() override {
    ++round;
    Rt().Prefs().SetInt("round", round);
    Rt().Kept().Write("match.txt", "round " + std::to_string(round), Rt().Time().UnscaledTime());
  }
  int round = 0;
};

// 600 frames (ten seconds) with a store that fails, in each of the ways a
// disk can refuse it here: the disk is not written at every frame.
TEST(FailingStoreTest, SixHundredFramesCostAFewSyncsNotOneAFrame) {
  enum class Failing { Sync, FolderAtTheName };
  for (const Failing failing : {Failing::Sync, Failing::FolderAtTheName}) {
    SCOPED_TRACE(static_cast<int>(failing));
    testing::TestFolders folders;
    testing::FakeBackend backend;
    Registry registry;
    registry.Add<Busy>("Busy");
    folders.WriteScreenSet(0, R"({"objects": [{"name": "Page", "controllers": [{"type": "Busy"}]}]})");
    std::filesystem::create_directories(folders.data() / "preferences.txt" / "in the way");
    std::filesystem::create_directories(folders.data() / "match.txt" / "in the way");
    syncs = 0;
    syncWorks = failing != Failing::Sync;
    SetSyncToDisk(&CountSync);
    {
      Runtime rt(backend, registry, RuntimeOptions{folders.assets(), folders.data(), true});
      if (failing == Failing::Sync) {
        std::filesystem::remove_all(folders.data() / "preferences.txt");
        std::filesystem::remove_all(folders.data() / "match.txt");
      }
      rt.LoadScreenSet(0);
      for (int frame = 0; frame < 600; ++frame) rt.RunFrame(1.0f / 60, {});
      EXPECT_NE(rt.StoreFault(), WriteFault::None);
      EXPECT_LE(syncs, 10);
      ::testing::Test::RecordProperty(failing == Failing::Sync ? "syncs_failing_sync" : "syncs_folder_at_name", syncs);
      EXPECT_EQ(LinesWith(rt.Log(), "preferences: cannot"), 1);
      EXPECT_EQ(LinesWith(rt.Log(), "data folder: cannot"), 1);
      // Going to the background tries both at once, whatever the pause.
      const int before = syncs;
      InputFrame background;
      background.background = true;
      rt.RunFrame(1.0f / 60, background);
      if (failing == Failing::Sync) {
        EXPECT_EQ(syncs, before + 2);
      }
      syncWorks = true;
      std::filesystem::remove_all(folders.data() / "preferences.txt");
      std::filesystem::remove_all(folders.data() / "match.txt");
      rt.RunFrame(1.0f / 60, background);
      EXPECT_EQ(rt.StoreFault(), WriteFault::None);
    }
    SetSyncToDisk(nullptr);
    Preferences reread;
    DevLog log;
    log.SetQuiet(true);
    reread.Open(folders.data() / "preferences.txt", log);
    EXPECT_EQ(reread.GetInt("round"), 602);
  }
}

// The disk itself full, or read-only: the fault is told apart, the store
// stays in memory, and it is written once the disk takes it again.
TEST(FailingStoreTest, AFullOrReadOnlyDiskKeepsTheStoreUntilItCanBeWritten) {
  const struct {
    const char* name;
    WriteFault fault;
    const char* logged;
  } cases[] = {{"full", WriteFault::StorageFull, "No space left on device"},
               {"read-only", WriteFault::ReadOnly, "Read-only file system"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::SmallDisk disk(testing::TestFolder("disk"));
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const bool full = c.fault == WriteFault::StorageFull;
    // A disk that is written to cannot be made read-only: this one is so from the start.
    if (!full) {
      ASSERT_TRUE(disk.ReadOnly(true));
    }
    testing::TestFolders folders;
    testing::FakeBackend backend;
    Registry registry;
    registry.Add<Busy>("Busy");
    folders.WriteScreenSet(0, R"({"objects": [{"name": "Page", "controllers": [{"type": "Busy"}]}]})");
    Runtime rt(backend, registry, RuntimeOptions{folders.assets(), disk.Root(), true});
    rt.LoadScreenSet(0);
    if (full) {
      rt.RunFrame(1.0f / 60, {});
      ASSERT_EQ(rt.StoreFault(), WriteFault::None);
      disk.Fill();
    }
    for (int frame = 0; frame < 120; ++frame) rt.RunFrame(1.0f / 60, {});
    EXPECT_EQ(rt.Prefs().Fault(), c.fault);
    EXPECT_EQ(rt.Kept().Fault(), c.fault);
    EXPECT_EQ(LinesWith(rt.Log(), c.logged), 2);  // once for each store
    const int round = rt.Prefs().GetInt("round");
    std::string text, error;
    ASSERT_TRUE(rt.Kept().Read("match.txt", text, error));
    EXPECT_EQ(text, "round " + std::to_string(round));  // the game reads what it kept
    if (full)
      disk.Free();
    else
      ASSERT_TRUE(disk.ReadOnly(false));
    for (int frame = 0; frame < 300; ++frame) rt.RunFrame(1.0f / 60, {});  // past the next pause
    EXPECT_EQ(rt.StoreFault(), WriteFault::None);
    Preferences reread;
    DevLog log;
    log.SetQuiet(true);
    reread.Open(disk.Root() / "preferences.txt", log);
    EXPECT_GT(reread.GetInt("round"), round);
    ASSERT_TRUE(ReadWholeFile(disk.Root() / "match.txt", text, error)) << error;
    EXPECT_EQ(text.rfind("round ", 0), 0u);
  }
}

}  // namespace
}  // namespace platform
