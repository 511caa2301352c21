// A picture kept between frames and painted again only where the next frame
// differs must come out pixel for pixel as the next frame painted whole:
// the whole painting is the reference.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_libraries.h"

namespace platform::sdl {
namespace {

constexpr int kWidth = 360, kHeight = 640;  // the reference screen at half its size

// The software renderer draws into the surface, so the surface is declared first: it is then
// created before the renderer and destroyed after it.
struct Canvas {
  Handle<SDL_Surface> surface{SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)};
  Handle<SDL_Renderer> renderer{SDL_CreateSoftwareRenderer(surface.get())};
};

// Squares are 88 wide and start at 8, so file 3 covers x 272 to 360 and file 7 ends at 712 of 720.
DrawPicture Square(int file) {
  return DrawPicture{file % 2 ? "square_dark" : "square_light", {8 + 88.0f * float(file), 300, 88, 88}, {1, 1, 1, 1}};
}

// The changes below address items by position: 0 is the background, 1 to 8 the squares, 9 the
// knight, 10 the clock, 11 the grey rectangle, 12 the bar and 13 the two lines of text. Moving an
// item here means changing those numbers too.
DrawList Board() {
  DrawList frame;
  frame.width = 720;
  frame.height = 1280;
  frame.clear = {0.06f, 0.09f, 0.16f, 1};
  frame.items = {
      DrawPicture{"background", {0, 0, 720, 1280}, {1, 1, 1, 1}},
      Square(0), Square(1), Square(2), Square(3), Square(4), Square(5), Square(6), Square(7),
      DrawPicture{"piece_white_knight", {96, 300, 88, 88}, {1, 1, 1, 1}},
      DrawText{"00:41", {260, 20, 200, 100}, {1, 1, 1, 0.5f}, 72},
      DrawRect{{60, 150, 600, 30}, {0.3f, 0.3f, 0.3f, 1}},
      DrawPicture{"bar_fill", {80, 150, 560, 30}, {1, 1, 1, 1}, 0.75f},
      DrawText{"Two players\nwhite to move", {0, 1000, 720, 120}, {0.8f, 0.8f, 0.8f, 1}, 36},
  };
  return frame;
}

// Both steps throw on a mistake, at() for a position out of range and std::get for an item of
// another kind, so a stale index fails the test instead of changing the wrong item.
template <class Item>
Item& At(DrawList& frame, std::size_t index) {
  return std::get<Item>(frame.items.at(index));
}

struct Change {
  const char* what;
  std::function<void(DrawList&)> apply;
};

TEST(PainterRepaintTest, APartRepaintedMatchesTheWholeFramePainted) {
  std::string error;
  const auto libraries = SdlLibraries::Start(false, error);
  ASSERT_TRUE(libraries) << error;
  const Letterbox box = Letterbox::Fit(720, 1280, kWidth, kHeight);
  // The moved knight lands between pixels: 96 + 44.5 = 140.5 becomes 70.25 at half size, so its
  // edges need care when the area to repaint is rounded. The page slid to 690 shows only 30 of its
  // 88 units.
  const std::vector<Change> changes = {
      {"the clock's text", [](DrawList& f) { At<DrawText>(f, 10).text = "00:42"; }},
      {"a longer text", [](DrawList& f) { At<DrawText>(f, 10).text = "100:00"; }},
      {"a piece moved half a square", [](DrawList& f) { At<DrawPicture>(f, 9).dest.x += 44.5f; }},
      {"a piece gone", [](DrawList& f) { f.items.erase(f.items.begin() + 9); }},
      {"a mark added under the texts", [](DrawList& f) {
         // Inserted at 10, the mark lies on square 4, whose x is 8 + 4 * 88 = 360, and pushes the
         // clock and all later items one position up.
         DrawItem mark = DrawPicture{"square_marker", {360, 300, 88, 88}, {1, 1, 1, 0.5f}};
         f.items.insert(f.items.begin() + 10, std::move(mark));
       }},
      {"a tint", [](DrawList& f) { At<DrawPicture>(f, 3).color = {1, 0.5f, 0.5f, 1}; }},
      {"the bar drained", [](DrawList& f) { At<DrawPicture>(f, 12).fill = 0.2f; }},
      {"a line of two changed", [](DrawList& f) { At<DrawText>(f, 13).text = "Two players\nblack to move"; }},
      {"a rectangle grown over everything", [](DrawList& f) {
         // It covers the whole screen, yet the bar and the lower text still come after it and must
         // be painted again on top.
         At<DrawRect>(f, 11) = DrawRect{{0, 0, 720, 1280}, {0, 0, 0, 0.6f}};
       }},
      {"a slid page half off the screen", [](DrawList& f) { At<DrawPicture>(f, 5).dest.x = 690; }},
      {"a clock turned for the far side", [](DrawList& f) {
         At<DrawText>(f, 10).turned = true;
         At<DrawText>(f, 10).text = "00:42";
       }},
      {"a drained bar turned", [](DrawList& f) {
         At<DrawPicture>(f, 12).turned = true;
         At<DrawPicture>(f, 12).fill = 0.4f;
       }},
      {"another background colour", [](DrawList& f) { f.clear = {0.5f, 0, 0, 1}; }},
      {"nothing", [](DrawList&) {}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    DrawList before = Board(), after = Board();
    change.apply(after);
    // A picture that failed to load would be absent from both canvases and they would still match,
    // so any reported line fails the test.
    Reporter report([](const std::string& line) { ADD_FAILURE() << line; });
    Canvas kept, whole;
    ASSERT_TRUE(kept.renderer && whole.renderer) << SDL_GetError();
    Painter keptPainter(kept.renderer.get(), CHESS_ASSETS_DIR, report);
    Painter wholePainter(whole.renderer.get(), CHESS_ASSETS_DIR, report);
    // The kept canvas must hold the old frame in full before Repaint, which adds only the
    // difference to what is already there.
    keptPainter.Paint(before, box);
    // SDL may hold drawing commands back in a batch; the flush makes the surface hold the pixels
    // before they are compared.
    SDL_RenderFlush(kept.renderer.get());
    const SDL_Rect painted = keptPainter.Repaint(before, after, box);
    SDL_RenderFlush(kept.renderer.get());
    wholePainter.Paint(after, box);
    SDL_RenderFlush(whole.renderer.get());
    int differing = 0;
    // Rows are compared one by one over kWidth * 4 bytes, which leaves out any padding at the end
    // of a row.
    for (int y = 0; y < kHeight; ++y)
      differing += std::memcmp(static_cast<const char*>(kept.surface->pixels) + y * kept.surface->pitch,
                               static_cast<const char*>(whole.surface->pixels) + y * whole.surface->pitch,
                               kWidth * 4) != 0;
    EXPECT_EQ(differing, 0) << "rows that differ";
    // Something that changed is painted; an unchanged frame paints nothing.
    EXPECT_EQ(SDL_RectEmpty(&painted), std::string(change.what) == "nothing");
  }
}

// Beside a screen of another shape the bars take the screen's background
// colour (0.06, 0.09, 0.16), the page's #0f1729, not black.
TEST(PainterRepaintTest, TheBarsTakeTheScreensBackgroundColour) {
  std::string error;
  const auto libraries = SdlLibraries::Start(false, error);
  ASSERT_TRUE(libraries) << error;
  constexpr int kWide = 500;  // side bars of 70 pixels at half the reference size
  Handle<SDL_Surface> surface{SDL_CreateRGBSurfaceWithFormat(0, kWide, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)};
  Handle<SDL_Renderer> renderer{SDL_CreateSoftwareRenderer(surface.get())};
  ASSERT_TRUE(renderer) << SDL_GetError();
  Reporter report([](const std::string& line) { ADD_FAILURE() << line; });
  Painter painter(renderer.get(), CHESS_ASSETS_DIR, report);
  painter.Paint(Board(), Letterbox::Fit(720, 1280, kWide, kHeight));
  SDL_RenderFlush(renderer.get());
  // The bars cover columns 0 to 69 and 430 to 499; these are the first and last columns of each.
  for (const int x : {0, 69, kWide - 70, kWide - 1}) {
    // The pitch counts bytes, so dividing by 4 turns the offset of the middle row into pixels
    // before x is added.
    const Uint32 pixel = static_cast<const Uint32*>(surface->pixels)[kHeight / 2 * surface->pitch / 4 + x];
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    // 0.06 * 255 = 15.3, 0.09 * 255 = 22.95 and 0.16 * 255 = 40.8 round to 15, 23 and 41; cutting
    // off the fraction would give 22 and 40 for the last two.
    EXPECT_EQ(r, 0x0f) << x;
    EXPECT_EQ(g, 0x17) << x;
    EXPECT_EQ(b, 0x29) << x;
  }
}

}  // namespace
}  // namespace platform::sdl
