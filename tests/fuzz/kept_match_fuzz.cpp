// The kept match as the game takes it up: the text as the data folder's
// match.txt, read and checked by the game screen against the application's
// ladder and progress, and when it is accepted, the menu's Continue and a
// few frames of the match going on. What is accepted must fit the board the
// continued match shows.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "app/game_controllers.h"
#include "game/kept_match_check.h"
#include "platform/runtime.h"
#include "shell/menu_controller.h"
#include "shell/my_scene_manager.h"
#include "tests/platform/fake_backend.h"

namespace {

// The main screen set of the shipped assets on a data folder of its own,
// made once and removed when the fuzzer exits.
class Game {
 public:
  Game() : data_(std::filesystem::temp_directory_path() / ("chess-fuzz-kept-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(data_);
    app::RegisterGameControllers(registry_);
    runtime_ = std::make_unique<platform::Runtime>(backend_, registry_,
                                                   platform::RuntimeOptions{CHESS_ASSETS_DIR, data_, true});
    runtime_->LoadScreenSet(1);
    Frames(3);  // the menu shows and the book loads
  }
  ~Game() {
    runtime_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->RunFrame(1.0f / 60, {});
  }
  const std::filesystem::path& Data() const { return data_; }

 private:
  std::filesystem::path data_;
  platform::testing::FakeBackend backend_;
  platform::Registry registry_;
  std::unique_ptr<platform::Runtime> runtime_;
};

int OnBoardCount(const Chess_Usercontrol::BoardState& board) {
  int n = 0;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y) n += board.at(x, y) > 0 ? 1 : 0;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Game game;
  shell::MySceneManager* app = shell::MySceneManager::instance;
  if (!app || !app->PlayGameController || !app->MenuController) std::abort();
  game::PlayGameController& screen = *app->PlayGameController;
  std::ofstream(game.Data() / "match.txt", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  game::SavedMatch kept;
  if (!screen.ReadSavedMatchFile(kept)) {
    if (std::filesystem::exists(game.Data() / "match.txt")) std::abort();  // a refused match is dropped
    return 0;
  }
  if (!game::KeptMatchProblem(kept).empty() || kept.level < 0 || kept.level >= app->MapNumber * app->LevelPerMap)
    std::abort();
  app->MenuController->OnContinueClick();
  int onBoard = 0;
  for (const game::SavedPiece& p : kept.pieces) onBoard += p.onBoard ? 1 : 0;
  if (OnBoardCount(screen._BoardState) != onBoard) std::abort();
  game.Frames(3);
  return 0;
}
