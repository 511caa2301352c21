// waiting_cost: the processor time the game's window takes while a player
// looks at it: the menu, the board during the player's turn with the clock
// running, or a match against the computer at Normal played at a person's
// pace (a look of a few seconds before each move). The game is driven
// through `--script -` in its window, so between steps it runs as it does
// for a player; the time is read from the system's count for the process,
// the computer's search on its worker included.
//   waiting_cost CHESS menu|board|match [SECONDS]
// Without a display, run it under xvfb-run.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/json.h"
#include "tests/soak/game_process.h"
#include "tests/soak/shown_board.h"

namespace {

using namespace std::chrono_literals;
using soak::Failure;
using soak::GameProcess;

// User and system time of the process so far, all its threads together.
double ProcessorSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Fields after the command name, which is in parentheses and may hold spaces.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::vector<std::string> field;
  for (std::string f; fields >> f;) field.push_back(f);
  if (field.size() < 13) throw Failure("cannot read the processor time of the game");
  // utime and stime, the 14th and 15th fields of the whole line.
  return double(std::stoll(field[11]) + std::stoll(field[12])) / double(sysconf(_SC_CLK_TCK));
}

platform::json::Value ReadJson(GameProcess& game) {
  const std::string line = game.ReadLine();
  platform::json::Value value;
  std::string error;
  if (!platform::json::Parse(line, value, error)) throw Failure("a line that does not read: " + error);
  return value;
}

soak::RulesBoard Board(GameProcess& game) {
  game.Step("dump-text BoardText");
  const platform::json::Value line = ReadJson(game);
  const platform::json::Value* text = line.Find("text");
  if (!text || !text->IsString()) throw Failure("a BoardText line without its text");
  return soak::ReadRulesBoard(text->AsString());
}

soak::ShownScreen Shown(GameProcess& game) {
  game.Step("dump -");
  return soak::ReadShown(ReadJson(game));
}

// A move of side 1 when it is to move, the piece looked at before it is
// tapped and again before its square is; a finished match is retried.
int PlayAtAPersonsPace(GameProcess& game, std::chrono::steady_clock::time_point end) {
  std::mt19937 random(7);
  int moves = 0;
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(3s);
    const soak::ShownScreen shown = Shown(game);
    bool over = false;
    // A match won goes on with Next (a new match); lost or drawn, with Retry.
    for (const char* retry : {"WinNext", "LoseRetry", "DrawRetry"})
      if (shown.Shows(retry)) {
        game.Step(std::string("press ") + retry);
        over = true;
      }
    const soak::RulesBoard board = Board(game);
    if (over || board.toMove != 'b') continue;
    std::vector<std::pair<int, int>> moves1;
    for (int square = 0; square < soak::kSquares; ++square)
      if (board.pieces[square] >= 'a' && board.pieces[square] <= 'z')
        for (int target : soak::RulesTargets(board, square)) moves1.emplace_back(square, target);
    if (moves1.empty()) continue;
    const auto [from, to] = moves1[std::uniform_int_distribution<std::size_t>(0, moves1.size() - 1)(random)];
    game.Step("press " + soak::SquareName(from));
    std::this_thread::sleep_for(800ms);
    game.Step("press " + soak::SquareName(to));
    if (Shown(game).Shows("PhongCap")) game.Step("press PromoteQueen");
    ++moves;
  }
  return moves;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string screen = argc > 2 ? argv[2] : "";
  if (argc < 3 || (screen != "menu" && screen != "board" && screen != "match")) {
    std::fprintf(stderr, "usage: waiting_cost CHESS menu|board|match [SECONDS]\n");
    return 2;
  }
  const int seconds = argc > 3 ? std::max(1, std::atoi(argv[3])) : screen == "match" ? 60 : 20;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("waiting_cost_" + screen);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  try {
    GameProcess game(argv[1], dir, 1, GameProcess::Display::Window);
    game.Step("wait-until 5 ConsentPanel shown");
    game.Step("press ButtonNotPersonalised");
    game.Step("wait-until 5 GameName shown");
    if (screen != "menu") {
      game.Step("press OnePlayer");
      game.Step("wait-until 5 Normal shown");
      game.Step("press Normal");
      // The computer's opening move is in, the player to move.
      game.Step("wait-until 10 StatusText shown");
      for (int i = 0; i < 50 && Board(game).toMove != 'b'; ++i) std::this_thread::sleep_for(100ms);
    }
    // Answered once every step so far has run.
    game.Step("dump-text GameName");
    game.ReadLine();
    const auto start = std::chrono::steady_clock::now();
    const double before = ProcessorSeconds(game.Pid());
    int moves = 0;
    if (screen == "match")
      moves = PlayAtAPersonsPace(game, start + std::chrono::seconds(seconds));
    else
      std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double used = ProcessorSeconds(game.Pid()) - before;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string why;
    if (!game.Quit(why)) throw Failure("the game did not end cleanly: " + why + "\n" + game.Messages());
    std::printf("%s, %.0f s%s: %.3f s processor time, %.2f%% of a core", screen.c_str(), wall,
                screen == "match" ? (" (" + std::to_string(moves) + " moves)").c_str() : "", used,
                100 * used / wall);
    if (screen == "match") std::printf(", %.2f s a minute", used * 60 / wall);
    std::printf("\n");
  } catch (const Failure& failure) {
    std::fprintf(stderr, "waiting_cost: %s\n", failure.what());
    return 1;
  }
  std::filesystem::remove_all(dir);
  return 0;
}
