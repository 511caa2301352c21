#include "platform/sdl/letterbox.h"

#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

TEST(Letterbox, FitsTheReferenceAreaAndCentresIt) {
  struct Case {
    int w, h;
    float scale, offsetX, offsetY;
  };
  const Case cases[] = {
      {720, 1280, 1, 0, 0},      // same size
      {360, 640, 0.5f, 0, 0},    // same shape, smaller
      {1000, 1280, 1, 140, 0},   // wider: bars left and right
      {720, 1600, 1, 0, 160},    // taller: bars above and below
      {1920, 1080, 0.84375f, 656.25f, 0},  // a landscape monitor
  };
  for (const Case& c : cases) {
    const Letterbox box = Letterbox::Fit(720, 1280, c.w, c.h);
    EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(box.offsetX, c.offsetX) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(box.offsetY, c.offsetY) << c.w << "x" << c.h;
  }
}

TEST(Letterbox, MapsOutputPointsBackToTheReferencePointsTheyShow) {
  const Letterbox box = Letterbox::Fit(720, 1280, 1000, 1280);
  const Rect out = box.ToOutput({100, 200, 50, 60});
  EXPECT_FLOAT_EQ(out.x, 240);
  EXPECT_FLOAT_EQ(box.ToReferenceX(out.x), 100);
  EXPECT_FLOAT_EQ(box.ToReferenceY(out.y), 200);
  EXPECT_LT(box.ToReferenceX(10), 0);  // a point in the bar lies outside the reference area
}

TEST(Letterbox, AMinimisedWindowKeepsAUsableMapping) {
  const Letterbox box = Letterbox::Fit(720, 1280, 0, 0);
  EXPECT_GT(box.scale, 0);
  EXPECT_FLOAT_EQ(box.ToReferenceX(5), 5);
}

}  // namespace
}  // namespace platform::sdl
