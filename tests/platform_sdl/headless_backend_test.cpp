/*
 * Drives the headless SDL backend and checks what it draws, reports and refuses. A drawing test
 * fills a DrawList, has it saved as a PNG, reads that file back and looks at single pixels or
 * counts lit ones. Problems come back by two ways that the fixture keeps apart: a failing call
 * fills the shared error string, while trouble met during drawing goes to the report callback and
 * gathers in a list. Tests that need other assets, or a backend with no earlier drawing behind it,
 * put a new one in the fixture's place.
 */
#include <sys/stat.h>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_backend.h"
#include "test_folder.h"

namespace platform::sdl {
namespace {

// The headless backend with the shipped assets and a collected report.
class HeadlessBackendTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so tests can use the backend without
  // checking it again.
  void SetUp() override {
    BackendConfig config;
    config.assetsDir = CHESS_ASSETS_DIR;
    config.report = [this](const std::string& line) { reported.push_back(line); };
    backend = SdlBackend::OpenHeadless(config, error);
    ASSERT_TRUE(backend) << error;
    dir = platform::testing::TestFolder("psdl");
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Saves `frame` and reads the PNG back as 32-bit pixels.
  Handle<SDL_Surface> Shot(const DrawList& frame) {
    // Each call writes the same file name, so a later shot replaces the file; an earlier one lives
    // on only in the surface that was returned.
    const std::string path = (dir / "shot.png").string();
    EXPECT_TRUE(backend->SaveScreenshot(frame, path, error)) << error;
    Handle<SDL_Surface> loaded(IMG_Load(path.c_str()));
    EXPECT_TRUE(loaded) << SDL_GetError();
    if (!loaded) return nullptr;
    // RGBA32 puts the bytes in memory as red, green, blue, alpha on either byte order, which Pixel
    // relies on. A null result is passed on, so callers assert on it before reading pixels.
    return Handle<SDL_Surface>(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  // Rows are stepped by pitch, not by width, as a surface may pad its rows. With a pitch of 800,
  // the pixel (10, 2) starts at byte 1640. Nothing checks the range: x and y must lie inside the
  // surface.
  static SDL_Color Pixel(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // The opaque blue background has no red or green in it, so a test can tell it from red and green
  // items by one channel.
  static DrawList Frame(int w = 720, int h = 1280) {
    DrawList f;
    f.width = w;
    f.height = h;
    f.clear = {0, 0, 1, 1};
    return f;
  }

  std::unique_ptr<SdlBackend> backend;
  std::vector<std::string> reported;
  std::string error;
  std::filesystem::path dir;
};

TEST_F(HeadlessBackendTest, AScreenshotIsAPngOfTheReferenceSize) {
  const auto shot = Shot(Frame());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->w, 720);
  EXPECT_EQ(shot->h, 1280);
  std::ifstream file(dir / "shot.png", std::ios::binary);
  char magic[8] = {};
  file.read(magic, 8);
  // A PNG begins with one byte that is not text, followed by the letters, hence the comparison
  // from the second byte.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  // The picture is written under a temporary name first, and that name must be gone once the call
  // succeeds.
  EXPECT_FALSE(std::filesystem::exists(dir / "shot.png.tmp"));
}

// A screenshot's file is written like every other: links planted at its
// name or its temporary name are replaced, the files they name untouched.
TEST_F(HeadlessBackendTest, AScreenshotNeverWritesThroughAPlantedLink) {
  const std::filesystem::path victim = dir / "victim.txt", other = dir / "other.txt";
  std::ofstream(victim) << "precious";
  std::ofstream(other) << "also precious";
  std::filesystem::create_symlink(victim, dir / "shot.png.tmp");
  std::filesystem::create_symlink(other, dir / "shot.png");
  ASSERT_TRUE(Shot(Frame()));
  // symlink_status looks at the name itself. Following the link would find the regular file behind
  // it, and the check would pass even with the link still in place.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir / "shot.png")));
  for (const auto& [file, text] : {std::pair{victim, "precious"}, std::pair{other, "also precious"}}) {
    std::ifstream in(file);
    std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(back, text);
  }
}

TEST_F(HeadlessBackendTest, ItemsArePaintedBackToFrontWithTheirColourAndFill) {
  DrawList f = Frame(200, 100);
  // Red covers x 0 to 100 and green at half strength x 50 to 150, so at x 75 red and green each
  // come to about 255 * 0.5 = 128. At x 190 the background is bare. The bar lies over both from y
  // 60 down, and a fill of 0.5 ends it at x 100 of 200.
  f.items.push_back(DrawRect{{0, 0, 100, 100}, {1, 0, 0, 1}});
  f.items.push_back(DrawRect{{50, 0, 100, 100}, {0, 1, 0, 0.5f}});  // half over red and blue
  f.items.push_back(DrawPicture{"bar_fill", {0, 60, 200, 40}, {1, 1, 1, 1}, 0.5f});
  const auto s = Shot(f);
  ASSERT_TRUE(s);
  const SDL_Color red = Pixel(s.get(), 10, 10), mixed = Pixel(s.get(), 75, 10), clear = Pixel(s.get(), 190, 10);
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.b, 0);
  EXPECT_NEAR(mixed.r, 128, 2);
  EXPECT_NEAR(mixed.g, 128, 2);
  EXPECT_EQ(clear.b, 255);
  EXPECT_EQ(Pixel(s.get(), 50, 80).r, 255);  // inside the filled half of the bar
  EXPECT_EQ(Pixel(s.get(), 150, 80).r, 0);   // the empty half shows the clear colour
}

TEST_F(HeadlessBackendTest, TextIsDrawnInsideItsBox) {
  DrawList f = Frame(300, 100);
  f.clear = {0, 0, 0, 1};
  // The box takes just the left half of the frame, so a lit pixel at x 150 or beyond is text that
  // spilled out.
  f.items.push_back(DrawText{"Chess", {0, 0, 150, 100}, {1, 1, 1, 1}, 40, TextAlign::Center});
  const auto s = Shot(f);
  ASSERT_TRUE(s);
  int lit = 0, outside = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 300; ++x)
      if (Pixel(s.get(), x, y).r > 128) ++(x < 150 ? lit : outside);
  // A blank picture would also have nothing outside the box, so a minimum of lit pixels is asked
  // for first.
  EXPECT_GT(lit, 100);
  EXPECT_EQ(outside, 0);
}

TEST_F(HeadlessBackendTest, TextAlignedToTheTopStartsAtTheTopOfItsBox) {
  // Gives the first and last row with a lit pixel, which shows where the line of text landed in a
  // box far taller than itself.
  auto litRows = [&](TextVerticalAlign valign) {
    DrawList f = Frame(150, 300);
    f.clear = {0, 0, 0, 1};
    f.items.push_back(DrawText{"Chess", {0, 0, 150, 300}, {1, 1, 1, 1}, 40, TextAlign::Center, valign});
    const auto s = Shot(f);
    std::pair<int, int> rows{300, -1};
    for (int y = 0; s && y < 300; ++y)
      for (int x = 0; x < 150; ++x)
        if (Pixel(s.get(), x, y).r > 128) rows = {std::min(rows.first, y), std::max(rows.second, y)};
    return rows;
  };
  // Centred in 300 rows, the line must sit around row 150: the limits 110 and 190 leave 40 rows on
  // either side. Set at the top, it must end before row 60.
  const auto top = litRows(TextVerticalAlign::Top);
  const auto middle = litRows(TextVerticalAlign::Middle);
  EXPECT_LT(top.second, 60);
  EXPECT_GT(middle.first, 110);
  EXPECT_LT(middle.second, 190);
}

// One font face serves every size, switched as lines are laid out and
// rendered: each text of a frame mixing sizes (two lines of one, so that the
// distance between lines counts too) looks as it does drawn alone by a
// backend of its own.
TEST_F(HeadlessBackendTest, TextsOfSeveralSizesInOneFrameEachLookAsTheyDoAlone) {
  // The four boxes tile the 600 x 300 frame without overlapping, so the pixels of one box in the
  // mixed shot belong to one text alone.
  const std::vector<DrawText> texts = {
      DrawText{"Chess", {0, 0, 300, 100}, {1, 1, 1, 1}, 40, TextAlign::Center},
      DrawText{"Mate in 2", {300, 0, 300, 100}, {1, 1, 1, 1}, 22, TextAlign::Center},
      DrawText{"Check\nmate", {0, 100, 300, 200}, {1, 1, 1, 1}, 40, TextAlign::Center},
      DrawText{"Level 7", {300, 100, 300, 200}, {1, 1, 1, 1}, 61, TextAlign::Center},
  };
  auto frameOf = [](const std::vector<DrawText>& items) {
    DrawList f = Frame(600, 300);
    f.clear = {0, 0, 0, 1};
    for (const DrawText& t : items) f.items.push_back(t);
    return f;
  };
  const auto mixed = Shot(frameOf(texts));
  ASSERT_TRUE(mixed);
  for (const DrawText& text : texts) {
    BackendConfig config;
    config.assetsDir = CHESS_ASSETS_DIR;
    // A new backend for each text means no size used earlier can affect the lone drawing. Its
    // config has no report callback, so the last check of the test speaks for the mixed frame
    // only.
    backend = SdlBackend::OpenHeadless(config, error);
    ASSERT_TRUE(backend) << error;
    const auto alone = Shot(frameOf({text}));
    ASSERT_TRUE(alone);
    int lit = 0, differing = 0;
    for (int y = int(text.box.y); y < int(text.box.y + text.box.h); ++y)
      for (int x = int(text.box.x); x < int(text.box.x + text.box.w); ++x) {
        lit += Pixel(alone.get(), x, y).r > 128;
        // White text on black has equal colour channels, so comparing red is enough, soft edges
        // included.
        differing += Pixel(alone.get(), x, y).r != Pixel(mixed.get(), x, y).r;
      }
    EXPECT_GT(lit, 100) << text.text;
    EXPECT_EQ(differing, 0) << text.text;
  }
  EXPECT_TRUE(reported.empty());
}

TEST_F(HeadlessBackendTest, TurnedItemsAreDrawnUpsideDown) {
  // A half-filled bar shows its filled half on the right; text set at the
  // top left of its box lands at the bottom right.
  DrawList f = Frame(300, 300);
  f.clear = {0, 0, 0, 1};
  // Upright, the filled half would cover x 0 to 150; turned, it covers x 150 to 300. That is why x
  // 50 must be black and x 250 lit.
  DrawPicture bar{"bar_fill", {0, 0, 300, 40}, {1, 1, 1, 1}, 0.5f};
  bar.turned = true;
  f.items.push_back(bar);
  DrawText text{"Chess", {0, 100, 300, 200}, {1, 1, 1, 1}, 40, TextAlign::Left, TextVerticalAlign::Top};
  text.turned = true;
  f.items.push_back(text);
  const auto s = Shot(f);
  ASSERT_TRUE(s);
  EXPECT_EQ(Pixel(s.get(), 50, 20).r, 0);
  EXPECT_EQ(Pixel(s.get(), 250, 20).r, 255);
  // The box spans rows 100 to 300. Only its lower right quarter, from x 150 and y 200 on, counts
  // as lit; a lit pixel in the other three quarters counts against the turn.
  int lit = 0, litTopLeft = 0;
  for (int y = 100; y < 300; ++y)
    for (int x = 0; x < 300; ++x)
      if (Pixel(s.get(), x, y).r > 128) ++(x < 150 || y < 200 ? litTopLeft : lit);
  EXPECT_GT(lit, 100);
  EXPECT_EQ(litTopLeft, 0);
}

TEST_F(HeadlessBackendTest, AMissingOrEscapingPictureIsReportedOnceAndSkipped) {
  DrawList f = Frame(100, 100);
  f.items.push_back(DrawPicture{"no_such_picture", {0, 0, 100, 100}, {1, 1, 1, 1}, 1});
  // The name climbs out of the pictures folder, so it must be refused as a name, not looked up and
  // found missing.
  f.items.push_back(DrawPicture{"../fonts/DejaVuSans", {0, 0, 100, 100}, {1, 1, 1, 1}, 1});
  ASSERT_TRUE(Shot(f));
  // The same frame is drawn twice: reporting on every frame would give four lines instead of two.
  ASSERT_TRUE(Shot(f));
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_NE(reported[0].find("no_such_picture"), std::string::npos);
  EXPECT_NE(reported[1].find("refused"), std::string::npos);
}

TEST_F(HeadlessBackendTest, AFifoInThePlaceOfAPictureOrTheFontIsReportedWithoutWaiting) {
  std::filesystem::create_directories(dir / "assets" / "pictures");
  std::filesystem::create_directories(dir / "assets" / "fonts");
  ASSERT_EQ(mkfifo((dir / "assets" / "pictures" / "board.png").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((dir / "assets" / "fonts" / "DejaVuSans.ttf").c_str(), 0600), 0);
  BackendConfig config;
  config.assetsDir = (dir / "assets").string();
  config.report = [this](const std::string& line) { reported.push_back(line); };
  // Opening must succeed although the font is a FIFO; the trouble shows when the frame is drawn,
  // in the order of its items, picture before text.
  backend = SdlBackend::OpenHeadless(config, error);
  ASSERT_TRUE(backend) << error;
  DrawList f = Frame(100, 100);
  f.items.push_back(DrawPicture{"board", {0, 0, 100, 100}, {1, 1, 1, 1}, 1});
  f.items.push_back(DrawText{"Chess", {0, 0, 100, 100}, {1, 1, 1, 1}, 40, TextAlign::Center});
  ASSERT_TRUE(Shot(f));
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_NE(reported[0].find("pictures/board.png is missing or not a regular file"), std::string::npos) << reported[0];
  EXPECT_NE(reported[1].find("fonts/DejaVuSans.ttf is missing or not a regular file"), std::string::npos)
      << reported[1];
}

TEST_F(HeadlessBackendTest, AScreenshotThatCannotBeWrittenFailsWithAMessage) {
  std::ofstream(dir / "file") << "a file where a folder is needed";
  // The parent of the target is a regular file, so the temporary file, which comes before the
  // final name, cannot be created and is the one named in the message.
  EXPECT_FALSE(backend->SaveScreenshot(Frame(), (dir / "file" / "shot.png").string(), error));
  EXPECT_NE(error.find("cannot create " + (dir / "file" / "shot.png.tmp").string()), std::string::npos) << error;
  // A frame of no size has no picture to save and must fail as well, even with a good path.
  EXPECT_FALSE(backend->SaveScreenshot(Frame(0, 0), (dir / "empty.png").string(), error));
}

TEST_F(HeadlessBackendTest, SoundsAreFoundWithoutADeviceAndPlayingThemIsHarmless) {
  const int click = backend->LoadSound("click", error);
  EXPECT_GE(click, 0) << error;
  backend->PlaySound(click, true);
  backend->StopSound(click);
  // No sound was loaded under the handle 99; playing it must be ignored.
  backend->PlaySound(99, false);
  for (const char* name : {"no_such_sound", "../sounds/click", ""}) {
    // Clearing first makes sure the message found below comes from this call and not from an
    // earlier name. "../sounds/click" leads back to a real sound, and still must fail.
    error.clear();
    EXPECT_LT(backend->LoadSound(name, error), 0) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

TEST_F(HeadlessBackendTest, OnlyWebAddressesAreAcceptedAndNoneIsOpenedHeadless) {
  EXPECT_TRUE(backend->OpenUrl("https://example.org/page?a=1", error));
  // Besides other schemes, the list has an address without a host, one with a space, and one where
  // a web address appears but does not come first.
  for (const char* address : {"file:///etc/passwd", "https://", "https://a b", "javascript:alert(1)", "", "-x https://a"}) {
    error.clear();
    EXPECT_FALSE(backend->OpenUrl(address, error)) << address;
    EXPECT_FALSE(error.empty()) << address;
  }
}

}  // namespace
}  // namespace platform::sdl
