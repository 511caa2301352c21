// The pictures and sounds committed under assets/ are the ones the artwork
// tool makes: a change to the tool must come with the regenerated files
// (build/bin/make-artwork assets), and no file is left that it does not make.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_libraries.h"
#include "tools/artwork/app_icons.h"
#include "tools/artwork/pictures.h"
#include "tools/artwork/sound.h"

namespace artwork {
namespace {

const std::string kAssets = CHESS_ASSETS_DIR;

class ArtworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    libraries = platform::sdl::SdlLibraries::Start(false, error);
    ASSERT_TRUE(libraries) << error;
  }
  std::unique_ptr<platform::sdl::SdlLibraries> libraries;
};

// Every picture is in `folder` as drawn, and the folder holds no other.
void ExpectCommitted(const std::vector<Picture>& pictures, const std::string& folder) {
  std::set<std::string> made;
  for (const Picture& picture : pictures) {
    made.insert(picture.name);
    const std::string path = folder + "/" + picture.name + ".png";
    platform::sdl::Handle<SDL_Surface> loaded(IMG_Load(path.c_str()));
    ASSERT_TRUE(loaded) << path << " is missing: run make-artwork";
    platform::sdl::Handle<SDL_Surface> rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(rgba);
    ASSERT_EQ(rgba->w, picture.canvas.Width()) << path;
    ASSERT_EQ(rgba->h, picture.canvas.Height()) << path;
    // A font renderer of another version may move an edge pixel: compare
    // the average difference, not every byte.
    const std::vector<std::uint8_t> drawn = picture.canvas.Bytes();
    double difference = 0;
    for (int y = 0; y < rgba->h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
      for (int i = 0; i < rgba->w * 4; ++i)
        difference += std::abs(int(row[i]) - int(drawn[std::size_t(y * rgba->w * 4 + i)]));
    }
    EXPECT_LT(difference / double(drawn.size()), 1.0) << path << " differs from what make-artwork draws";
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_TRUE(made.count(entry.path().stem().string()))
        << entry.path().filename() << " is not made by tools/artwork: draw it there";
}

TEST_F(ArtworkTest, CommittedPicturesAreWhatTheToolDraws) {
  std::vector<Picture> pictures = InterfacePictures();
  std::string error;
  ASSERT_TRUE(PiecePictures(kAssets + "/fonts/DejaVuSans.ttf", pictures, error)) << error;
  ASSERT_TRUE(DigitPictures(kAssets + "/fonts/DejaVuSans.ttf", pictures, error)) << error;
  ExpectCommitted(pictures, kAssets + "/pictures");
}

// Undo is an arrow back, not retry's round arrow turned over, which reads as
// starting again: a good share of the ink of each lies outside the other's mirror.
TEST(ArtworkPictures, TheUndoIconIsNoMirrorOfRetry) {
  const std::vector<Picture> pictures = InterfacePictures();
  const auto find = [&](const std::string& name) {
    return std::find_if(pictures.begin(), pictures.end(), [&](const Picture& p) { return p.name == name; });
  };
  const auto undo = find("icon_undo"), retry = find("icon_retry");
  ASSERT_NE(undo, pictures.end());
  ASSERT_NE(retry, pictures.end());
  const int w = undo->canvas.Width(), h = undo->canvas.Height();
  ASSERT_EQ(w, retry->canvas.Width());
  ASSERT_EQ(h, retry->canvas.Height());
  const std::vector<std::uint8_t> a = undo->canvas.Bytes(), b = retry->canvas.Bytes();
  int inked = 0, apart = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool inUndo = a[std::size_t((y * w + x) * 4 + 3)] > 128;
      const bool inMirror = b[std::size_t((y * w + (w - 1 - x)) * 4 + 3)] > 128;
      inked += inUndo;
      apart += inUndo != inMirror;
    }
  ASSERT_GT(inked, 0);
  EXPECT_GT(apart, inked / 4) << apart << " of " << inked;
}

TEST_F(ArtworkTest, CommittedIconsAreWhatTheToolDraws) {
  std::vector<Picture> icons;
  std::string error;
  ASSERT_TRUE(AppIcons(kAssets + "/fonts/DejaVuSans.ttf", icons, error)) << error;
  ASSERT_EQ(icons.size(), 2u);
  ExpectCommitted(icons, kAssets + "/icons");
}

TEST_F(ArtworkTest, CommittedSoundsAreWhatTheToolSynthesises) {
  struct Case {
    const char* file;
    std::vector<float> samples;
  };
  const Case cases[] = {{"click.wav", Click()},        {"music.wav", MusicLoop()},  {"move.wav", MoveSound()},
                        {"capture.wav", CaptureSound()}, {"check.wav", CheckSound()}, {"win.wav", WinSound()},
                        {"lose.wav", LoseSound()},       {"draw.wav", DrawSound()}};
  for (const Case& c : cases) {
    std::ifstream in(kAssets + "/sounds/" + c.file, std::ios::binary);
    ASSERT_TRUE(in) << c.file;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<std::int16_t> pcm = ToPcm16(c.samples);
    ASSERT_EQ(bytes.size(), 44 + pcm.size() * 2) << c.file;
    int worst = 0;
    for (std::size_t i = 0; i < pcm.size(); ++i) {
      const auto lo = std::uint8_t(bytes[44 + 2 * i]), hi = std::uint8_t(bytes[45 + 2 * i]);
      worst = std::max(worst, std::abs(int(std::int16_t(std::uint16_t(lo | hi << 8))) - int(pcm[i])));
    }
    EXPECT_LE(worst, 1) << c.file;
  }
}

}  // namespace
}  // namespace artwork
