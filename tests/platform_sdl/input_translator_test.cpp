/*
 * Feeds hand-built SDL events to the translator and checks the touches and keys it gives for each
 * frame. Events gather through Handle until Finish returns them as one InputFrame, so where a test
 * calls Finish decides which events share a frame. Held fingers carry over into later frames; key
 * presses and ended touches do not. Positions enter in window terms and leave in reference
 * coordinates, through the letterbox passed with each event.
 */
#include "platform/sdl/input_translator.h"

#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

// A 500 x 640 window: the 720 x 1280 reference area is drawn at half size
// with bars of 70 points left and right.
class InputTranslatorTest : public ::testing::Test {
 protected:
  static constexpr int kW = 500, kH = 640;
  void Send(const SDL_Event& e) { input.Handle(e, Letterbox::Fit(720, 1280, kW, kH), kW, kH); }
  // SDL gives finger positions as fractions of the window, from 0 to 1, so the points are divided
  // by its size here. Mouse events carry window points as they are.
  void Finger(Uint32 type, SDL_FingerID id, float px, float py) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = px / kW;
    e.tfinger.y = py / kH;
    Send(e);
  }
  void MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    Send(e);
  }
  void Press(SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    Send(e);
  }
  InputTranslator input;
};

TEST_F(InputTranslatorTest, FingerEventsArriveInReferenceCoordinates) {
  // Taking off the bar, 250 - 70 = 180, and dividing by the scale of 0.5 gives x 360; y has no
  // bar, so 320 becomes 640.
  Finger(SDL_FINGERDOWN, 7, 70 + 180, 320);
  InputFrame f = input.Finish();
  ASSERT_EQ(f.touches.size(), 1u);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(f.touches[0].x, 360);
  EXPECT_FLOAT_EQ(f.touches[0].y, 640);
}

TEST_F(InputTranslatorTest, AHeldFingerIsStationaryOnFramesWithoutEvents) {
  Finger(SDL_FINGERDOWN, 1, 100, 100);
  // This frame takes the Began away, leaving the next one with a held finger and no event.
  input.Finish();
  InputFrame f = input.Finish();
  ASSERT_EQ(f.touches.size(), 1u);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Stationary);
  Finger(SDL_FINGERUP, 1, 100, 100);
  f = input.Finish();
  ASSERT_EQ(f.touches.size(), 1u);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(input.Finish().touches.empty());
}

TEST_F(InputTranslatorTest, ATapWithinOneFrameKeepsBothItsBeginningAndItsEnd) {
  Finger(SDL_FINGERDOWN, 1, 100, 100);
  Finger(SDL_FINGERMOTION, 1, 110, 100);
  Finger(SDL_FINGERMOTION, 1, 120, 100);
  Finger(SDL_FINGERUP, 1, 120, 100);
  const InputFrame f = input.Finish();
  ASSERT_EQ(f.touches.size(), 3u);  // the two moves collapse into one
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(f.touches[1].phase, TouchPhase::Moved);
  // The merged move keeps the latest position: 120 gives 100, where the first move to 110 would
  // have given 80.
  EXPECT_FLOAT_EQ(f.touches[1].x, (120 - 70) * 2);
  EXPECT_EQ(f.touches[2].phase, TouchPhase::Ended);
}

TEST_F(InputTranslatorTest, TheMouseActsAsOneFingerAndTouchCopiesAreNotCountedTwice) {
  MouseButton(SDL_MOUSEBUTTONDOWN, 70, 0);
  MouseButton(SDL_MOUSEBUTTONDOWN, 90, 10, SDL_TOUCH_MOUSEID);  // SDL's copy of a finger
  InputFrame f = input.Finish();
  ASSERT_EQ(f.touches.size(), 1u);
  // The real mouse at x 70 maps to 0; the copy at x 90 would have given 40.
  EXPECT_FLOAT_EQ(f.touches[0].x, 0);
  Finger(SDL_FINGERDOWN, 3, 200, 200);
  f = input.Finish();
  ASSERT_EQ(f.touches.size(), 2u);
  EXPECT_NE(f.touches[0].finger, f.touches[1].finger);
  MouseButton(SDL_MOUSEBUTTONUP, 80, 0);
  MouseButton(SDL_MOUSEBUTTONUP, 80, 0);  // an up without a down is dropped
  f = input.Finish();
  ASSERT_EQ(f.touches.size(), 2u);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(f.touches[1].phase, TouchPhase::Stationary);
}

TEST_F(InputTranslatorTest, TheFingerThatWentDownFirstComesFirst) {
  Finger(SDL_FINGERDOWN, 5, 100, 100);
  input.Finish();
  Finger(SDL_FINGERDOWN, 2, 300, 300);
  Finger(SDL_FINGERMOTION, 2, 310, 300);
  InputFrame f = input.Finish();
  // Two fingers give three touches, as a frame lists one entry for each phase a finger went
  // through.
  ASSERT_EQ(f.touches.size(), 3u);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Stationary);  // the older finger, without events
  EXPECT_EQ(f.touches[1].phase, TouchPhase::Began);
  EXPECT_EQ(f.touches[2].phase, TouchPhase::Moved);
  Finger(SDL_FINGERUP, 5, 100, 100);
  Finger(SDL_FINGERDOWN, 5, 120, 100);  // the same id again: a new, younger touch
  f = input.Finish();
  // Lifting finger 5 gives up its place as the oldest, so its new touch comes after finger 2,
  // which has been down since the frame before.
  ASSERT_EQ(f.touches.size(), 3u);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(f.touches[1].phase, TouchPhase::Stationary);
  EXPECT_EQ(f.touches[2].phase, TouchPhase::Began);
}

TEST_F(InputTranslatorTest, KeysAreReportedOncePerPress) {
  Press(SDLK_LEFT);
  Press(SDLK_LEFT, 1);  // auto-repeat
  Press(SDLK_a);        // not a key the screens use
  Press(SDLK_ESCAPE);
  Press(SDLK_AC_BACK);
  const InputFrame f = input.Finish();
  // The Back key counts as Escape, so two different keys give two entries; the repeat and the
  // letter give none.
  EXPECT_EQ(f.keysDown, (std::vector<platform::Key>{Key::Left, Key::Escape, Key::Escape}));
  EXPECT_TRUE(input.Finish().keysDown.empty());
}

TEST_F(InputTranslatorTest, GoingToTheBackgroundCancelsHeldTouches) {
  Finger(SDL_FINGERDOWN, 1, 100, 100);
  input.Finish();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  Send(e);
  InputFrame f = input.Finish();
  EXPECT_TRUE(f.background);
  // No finger-up was sent: the window event alone ends the touch, and the next frame must not show
  // it again.
  ASSERT_EQ(f.touches.size(), 1u);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Canceled);
  e.type = SDL_QUIT;
  Send(e);
  f = input.Finish();
  EXPECT_TRUE(f.quit);
  EXPECT_FALSE(f.background);
  EXPECT_TRUE(f.touches.empty());
}

}  // namespace
}  // namespace platform::sdl
