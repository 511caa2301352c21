#include "platform/sdl/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sdl/sdl_libraries.h"
#include "test_folder.h"

namespace platform::sdl {
namespace {

// SDL's dummy audio driver: a real mixer device that plays into nothing.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    libraries = SdlLibraries::Start(false, error);
    ASSERT_TRUE(libraries) << error;
    dir = platform::testing::TestFolder("audio");
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::filesystem::path(CHESS_ASSETS_DIR) / "sounds/click.wav", dir / "click.wav",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir / "broken.wav") << "RIFF, but nothing of a wave";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::unique_ptr<SdlLibraries> libraries;
  std::filesystem::path dir;
  std::vector<std::string> reported;
  Reporter report{[this](const std::string& line) { reported.push_back(line); }};
};

TEST_F(AudioTest, SoundsPlayFromTheStartAndStopOnADevice) {
  Audio audio(dir.string(), report);
  audio.OpenDevice();
  ASSERT_TRUE(reported.empty()) << reported.front();
  std::string error;
  const int click = audio.Load("click", error);
  ASSERT_GE(click, 0) << error;
  audio.Play(click, false);
  audio.Play(click, false);  // again from the start, not a second copy
  audio.Play(click, true);
  audio.Stop(click);
  audio.Stop(click);
  EXPECT_TRUE(reported.empty());
}

TEST_F(AudioTest, AFileThatIsNoSoundFailsToLoadWithTheReason) {
  Audio audio(dir.string(), report);
  audio.OpenDevice();
  std::string error;
  EXPECT_LT(audio.Load("broken", error), 0);
  EXPECT_NE(error.find("Mix_LoadWAV"), std::string::npos) << error;
  audio.Play(-1, false);  // the failed handle plays nothing
}

// The window's way: nothing opens or decodes before the first sound plays,
// and a sound that cannot be decoded is reported once and stays silent.
TEST_F(AudioTest, TheDeviceOpensWithTheFirstSoundPlayed) {
  Audio audio(dir.string(), report);
  audio.OpenDeviceAtFirstPlay();
  std::string error;
  const int click = audio.Load("click", error);
  const int broken = audio.Load("broken", error);
  ASSERT_GE(click, 0) << error;
  ASSERT_GE(broken, 0) << "found, and not decoded yet: " << error;
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  audio.Play(click, false);
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_TRUE(reported.empty()) << reported.front();
  audio.Play(broken, false);
  audio.Play(broken, true);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported.front().find("Mix_LoadWAV"), std::string::npos) << reported.front();
  audio.Play(click, true);
  audio.Stop(click);
  EXPECT_EQ(reported.size(), 1u);
}

}  // namespace
}  // namespace platform::sdl
