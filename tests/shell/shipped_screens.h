#pragma once
// Runs of the program on the shipped screen descriptions (assets/screens)
// with every game controller, a fake backend and a data folder of the
// test's own; a new start keeps the folder, as a restart of the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_controllers.h"
#include "fake_backend.h"
#include "platform/runtime.h"
#include "test_folder.h"

namespace shell_testing {

class ShippedScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    data = platform::testing::TestFolder("screens");
    std::filesystem::remove_all(data);
    app::RegisterGameControllers(registry);
  }
  void TearDown() override {
    runtime.reset();
    std::filesystem::remove_all(data);
  }
  // A start of the program on screen set `set`: a new runtime on the same data folder.
  platform::Runtime& Start(int set = 0) {
    runtime.reset();
    // As the headless driver does, frames wait for background work (the
    // computer's search), so a test's frames do not depend on the machine.
    platform::RuntimeOptions options{CHESS_ASSETS_DIR, data, true};
    options.waitForBackgroundWork = true;
    options.shareSheet = shareSheet;
    runtime = std::make_unique<platform::Runtime>(backend, registry, options);
    // Easy's moves and the book's draws come from here: seeded, a test plays
    // the same match every run.
    runtime->Random().Seed(7);
    std::string error;
    EXPECT_TRUE(runtime->CheckScreenSets(error)) << error;
    runtime->LoadScreenSet(set);
    EXPECT_EQ(runtime->Error(), "");
    return *runtime;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->RunFrame(1.0f / 60, {});
  }
  bool Shown(const char* name) const {
    platform::ScreenObject* o = runtime->Find(name);
    return o && o->ShownInTree();
  }
  void Press(const char* name) {
    platform::ScreenObject* o = runtime->Find(name);
    ASSERT_TRUE(o) << name;
    std::string why;
    ASSERT_TRUE(runtime->CanPress(*o, why)) << name << ": " << why;
    runtime->Press(*o);
  }
  std::string Text(const char* name) const {
    platform::ScreenObject* o = runtime->Find(name);
    return o && o->text ? o->text->text : "(no text " + std::string(name) + ")";
  }
  bool LogHas(const std::string& line) const {
    for (const std::string& l : runtime->Log().Recent())
      if (l == line) return true;
    return false;
  }

  std::filesystem::path data;
  platform::testing::FakeBackend backend;
  platform::ShareSheet* shareSheet = nullptr;  // null: the runtime's own clipboard
  platform::Registry registry;
  std::unique_ptr<platform::Runtime> runtime;
};

}  // namespace shell_testing
