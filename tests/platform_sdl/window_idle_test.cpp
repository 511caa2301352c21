// The window on SDL's offscreen driver: a picture that stays the same is
// shown once and the frames after it idle; a changing one keeps the full rate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <variant>

#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {
namespace {

TEST(WindowIdleTest, AStillPictureIdlesAndAChangingOneKeepsTheFullRate) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  BackendConfig config;
  config.assetsDir = CHESS_ASSETS_DIR;
  config.report = [](const std::string&) {};
  std::string error;
  std::unique_ptr<SdlBackend> backend = SdlBackend::OpenWindow(config, error);
  ASSERT_TRUE(backend) << error;

  DrawList frame;
  frame.width = 720;
  frame.height = 1280;
  frame.items.push_back(DrawRect{{0, 0, 100, 100}, {1, 0, 0, 1}});
  for (int i = 0; i < 40; ++i) {
    backend->AllowIdle(0.05);
    backend->Present(frame);
  }
  // Painted once; every frame that shows nothing new then idles.
  EXPECT_NE(backend->FrameRateSummary().find(", 39 idle"), std::string::npos) << backend->FrameRateSummary();
  EXPECT_DOUBLE_EQ(backend->LastIdleSeconds(), 0.05);

  // Without an allowance, or with a picture that changes, no frame idles.
  backend->Present(frame);
  for (int i = 0; i < 40; ++i) {
    std::get<DrawRect>(frame.items.front()).dest.x = float(i + 1);
    backend->AllowIdle(0.05);
    backend->Present(frame);
    EXPECT_EQ(backend->LastIdleSeconds(), 0);
  }
  EXPECT_NE(backend->FrameRateSummary().find(", 39 idle"), std::string::npos) << backend->FrameRateSummary();
}

}  // namespace
}  // namespace platform::sdl
