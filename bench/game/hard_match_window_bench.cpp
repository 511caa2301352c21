// hard_match_window_bench: a match against the computer at Hard played in
// the game's window, reporting how long the frames take while the computer
// thinks (its search runs on a worker: the frames should go on at their
// steady rate). The player makes the first legal move found.
//   hard_match_window_bench [PLIES]
// Without a display, run it with SDL_VIDEODRIVER=offscreen or under xvfb-run.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_controllers.h"
#include "bench/window_bench.h"
#include "game/play_game_controller.h"
#include "platform/runtime.h"
#include "platform/sdl/sdl_backend.h"
#include "rules/chess_rules.h"
#include "shell/my_scene_manager.h"

using namespace Chess_Usercontrol;

// Drives a whole match from one loop. On the player's turn it makes a move by selecting two cells,
// as taps would, then it runs and presents one frame. Each frame is filed by whether the computer
// was thinking when the frame began, and a computer turn is closed when isThinking drops during a
// frame. The loop ends at the wanted number of plies, when the game is over, or when the player
// has no move.
int main(int argc, char** argv) {
  // At least 2 plies: atoi gives 0 for text that is no number, which max raises to 2.
  const int plies = argc > 1 ? std::max(2, std::atoi(argv[1])) : 40;
  auto backend = bench::OpenWindow("hard_match_window_bench", CHESS_ASSETS_DIR);
  if (!backend) return 1;
  const std::filesystem::path data = bench::FreshDataFolder("hard_match_window_bench");
  platform::Registry registry;
  app::RegisterGameControllers(registry);
  platform::Runtime runtime(*backend, registry, {CHESS_ASSETS_DIR, data, true});
  runtime.Random().Seed(1);
  runtime.Prefs().SetInt("firstTime", 1);
  runtime.LoadScreenSet(1);
  // The game's clock advances by the previous frame's length, but by no less than 1/60 s: after a
  // 5 ms frame it steps 16.7 ms, after a 40 ms frame 40 ms. The value returned is read after
  // Present, so it belongs to this frame.
  auto frame = [&] {
    runtime.RunFrame(static_cast<float>(std::max(backend->LastFrameSeconds(), 1.0 / 60)), backend->PollInput());
    backend->Present(runtime.Draw());
    return backend->LastFrameSeconds();
  };
  for (int i = 0; i < 30; ++i) frame();  // the menu, the book loaded, the textures in place

  shell::MySceneManager& app = *shell::MySceneManager::instance;
  game::PlayGameController& game = *app.PlayGameController;
  // Mode and level are set before ShowScreen, so they are in place when the game screen opens.
  app.ModeGamePlay = game::GameMode::OnePlayer;
  app.Difficult = GameDifficulty::Hard;
  game.ShowScreen();

  bench::Frames thinking, other;
  std::vector<double> turns;
  auto turnStart = std::chrono::steady_clock::now();
  // Read from the game, not assumed false: if the computer is already thinking, its turn counts
  // from the turnStart above.
  bool wasThinking = game.isThinking;
  while (static_cast<int>(game.CurrentMove.size()) < plies && game.CurrentStatus == GameStatus::NowPlaying) {
    // The player has the Black pieces here, and isWhite is compared with a side, not used as a yes
    // or no.
    if (!game.isThinking && game.isWhite == Black) {
      bool moved = false;
      for (int x = 1; x <= 8 && !moved; ++x)
        for (int y = 1; y <= 8 && !moved; ++y) {
          const int code = game._BoardState.at(x, y);
          if (SideOf(code) != Black) continue;
          const PointList targets = clsChessRules::FindAllLegalMove(game._BoardState, {x, y},
                                                                    static_cast<ChessPieceType>(TypeOf(code)));
          if (targets.empty()) continue;
          // Cells are looked up by screen coordinates while the rules use board coordinates, so
          // both ends are converted. The piece's cell must be selected before its target.
          const BoardPoint from = BoardToScreen(x, y), to = BoardToScreen(targets[0].X(), targets[0].Y());
          game.SelectingThisCell(*game.CellAt(from.X(), from.Y()));
          game.SelectingThisCell(*game.CellAt(to.X(), to.Y()));
          if (game.PhongCap->shown) game.ChosePhongCap(4);
          moved = true;
        }
      // Without this the loop could draw frames for ever, as no ply would be added.
      if (!moved) break;
    }
    if (game.isThinking && !wasThinking) turnStart = std::chrono::steady_clock::now();
    // Read before frame(), which may end the thinking, so the frame in which the computer finishes
    // still counts as a thinking one.
    const bool thinkingNow = game.isThinking;
    (thinkingNow ? thinking : other).Add(frame());
    if (thinkingNow && !game.isThinking)
      turns.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - turnStart).count());
    wasThinking = game.isThinking;
  }
  // The match can stop before any computer turn has finished; the slowest is then 0.
  const double slowestTurn = turns.empty() ? 0 : *std::max_element(turns.begin(), turns.end());
  std::printf("hard match in the window: %zu plies, %zu computer turns (slowest %.1f ms)\n", game.CurrentMove.size(),
              turns.size(), slowestTurn * 1000);
  // Frame times are kept in seconds, hence the factor 1000 and the limit 0.033, about two frames
  // at 60 a second.
  std::printf("frames while the computer thinks: %zu, median %.1f ms, slowest %.1f ms, %ld over 33 ms\n",
              thinking.seconds.size(), thinking.Median() * 1000, thinking.Slowest() * 1000, thinking.Over(0.033));
  std::printf("other frames: %zu, median %.1f ms, slowest %.1f ms\n", other.seconds.size(), other.Median() * 1000,
              other.Slowest() * 1000);
  std::printf("%s\n", backend->FrameRateSummary().c_str());
  return 0;
}
