// The player is told once when progress cannot be saved, in the words of
// the fault, and the game plays on and saves once the disk takes it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "main_set_fixture.h"
#include "small_disk.h"
#include "test_folder.h"

namespace shell {
namespace {

class ProgressNoticeTest : public testing::MainSetTest {
 protected:
  bool Told() const { return Visible("ProgressNotice"); }
  // Frames until the notice shows, at most `seconds`.
  bool ToldWithin(double seconds) {
    for (int i = 0; i < seconds * 60 && !Told(); ++i) Frames(1);
    return Told();
  }
};

// Something stands where the preference store goes: the words for a fault
// of no particular kind, for four seconds, over no button.
TEST_F(ProgressNoticeTest, AStoreThatCannotBeWrittenIsToldOnceForAFewSeconds) {
  std::filesystem::create_directories(data / "preferences.txt" / "in the way");
  StartToMenu();
  ASSERT_TRUE(ToldWithin(1));
  EXPECT_EQ(Text("ProgressNoticeText"), "Progress can't be saved");
  for (const char* button : {"OnePlayer", "TwoPlayers", "Puzzles", "Settings", "Leaderboard"})
    EXPECT_TRUE(CanPress(button)) << button;  // the notice covers none and takes no tap
  Frames(4 * 60 - 30);
  EXPECT_TRUE(Told());
  Frames(60);
  EXPECT_FALSE(Told());
  // Still failing, at every retry: not told again, nor after the main screens are built anew.
  Press("Rate");
  for (int i = 0; i < 400 && !Visible("ConsentPanel"); ++i) Frames(1);
  Press("ButtonNotPersonalised");
  for (int i = 0; i < 400 && !Visible("GameName"); ++i) Frames(1);
  EXPECT_FALSE(ToldWithin(70));
  EXPECT_EQ(runtime->StoreFault(), platform::WriteFault::Other);
}

// A real disk that fills up, or is read-only: the notice names the fault,
// the progress made meanwhile stays in memory and reaches the disk once it
// has room again.
TEST_F(ProgressNoticeTest, AFullOrReadOnlyDiskIsNamedAndTheProgressWrittenLater) {
  const struct {
    const char* name;
    const char* told;
  } cases[] = {{"full", "Progress can't be saved: storage is full"},
               {"read-only", "Progress can't be saved: storage is read-only"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    runtime.reset();
    platform::testing::SmallDisk disk(platform::testing::TestFolder("notice"), 256);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const bool full = std::string(c.name) == "full";
    if (!full) {
      ASSERT_TRUE(disk.ReadOnly(true));  // a disk in use cannot be made read-only
    }
    data = disk.Root();
    StartToMenu();
    if (full) {
      ASSERT_FALSE(ToldWithin(1));
      disk.Fill();
    }
    Press("Settings");
    Press("SoundOff");  // progress of a kind: a setting
    Press("SettingClose");
    ASSERT_TRUE(ToldWithin(1));
    EXPECT_EQ(Text("ProgressNoticeText"), c.told);
    if (full)
      disk.Free();
    else
      ASSERT_TRUE(disk.ReadOnly(false));
    Frames(8 * 60);  // past the next pause
    EXPECT_EQ(runtime->StoreFault(), platform::WriteFault::None);
    runtime.reset();
    platform::Preferences stored;
    platform::DevLog log;
    log.SetQuiet(true);
    stored.Open(disk.Root() / "preferences.txt", log);
    EXPECT_EQ(stored.GetInt("BgMusic"), 1);
    EXPECT_EQ(stored.GetInt("firstTime"), 1);
  }
}

// A second kind of fault told while the first is still up gets its own
// four seconds: the first one's do not cut it short.
TEST_F(ProgressNoticeTest, ASecondKindToldMeanwhileStaysItsOwnSeconds) {
  platform::testing::SmallDisk disk(platform::testing::TestFolder("notice-kinds"), 256);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  ASSERT_TRUE(disk.ReadOnly(true));
  data = disk.Root();
  StartToMenu();
  ASSERT_TRUE(ToldWithin(1));
  EXPECT_EQ(Text("ProgressNoticeText"), "Progress can't be saved: storage is read-only");
  // Writable again, but something stands where the store goes: a fault of
  // another kind at the next retry, a second or two later.
  ASSERT_TRUE(disk.ReadOnly(false));
  std::filesystem::create_directories(data / "preferences.txt" / "in the way");
  const std::string other = "Progress can't be saved";
  for (int i = 0; i < 4 * 60 && Text("ProgressNoticeText") != other; ++i) Frames(1);
  ASSERT_EQ(Text("ProgressNoticeText"), other);
  Frames(4 * 60 - 30);
  EXPECT_TRUE(Told());
  Frames(60);
  EXPECT_FALSE(Told());
}

}  // namespace
}  // namespace shell
