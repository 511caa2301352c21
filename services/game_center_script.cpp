#include "services/game_center_script.h"

#include <functional>

#include "platform/runtime.h"
#include "services/local_games_services.h"

namespace services {

GameCenterScript* GameCenterScript::Instance = nullptr;
GamesServicesClient* GameCenterScript::client_ = nullptr;

std::string StarFlagKey(int levelIndex, int stars) {
  // Appended piece by piece: GCC 12 warns falsely about a chain of "+" here.
  std::string key = "L";
  key += std::to_string(levelIndex);
  key += 'S';
  key += std::to_string(stars);
  return key;
}

GameCenterScript::~GameCenterScript() {
  if (Instance == this) Instance = nullptr;
}

void GameCenterScript::OnCreate() {
  if (Instance && Instance != this) {
    HandOverBindings();
    Rt().Destroy(Object());
    return;
  }
  Instance = this;
  Object().survivesLoad = true;
  Client().Activate();
}

// The main screen set entered again brings a second object, which goes; the
// buttons of the new set that were bound to it (the menu's leaderboard
// button) are bound to the object of the run instead, or they would go dead.
void GameCenterScript::HandOverBindings() {
  std::function<void(platform::ScreenObject&)> visit = [&](platform::ScreenObject& o) {
    if (o.button)
      for (platform::Binding& b : o.button->onPress)
        if (b.target == this) b.target = Instance;
    for (const auto& child : o.Children()) visit(*child);
  };
  for (const auto& root : Rt().Roots()) visit(*root);
}

void GameCenterScript::OnFirstFrame() { Initialize(); }

GamesServicesClient& GameCenterScript::Client() {
  if (client_) return *client_;
  if (!fallback_) fallback_ = std::make_unique<LocalGamesServices>(Rt(), this, failReports);
  return *fallback_;
}

void GameCenterScript::Initialize() {
  Client().Authenticate(SignInInteractivity::CanPromptOnce, [](bool) {});
}

int GameCenterScript::SumStar() {
  const platform::Preferences& prefs = Rt().Prefs();
  int total = 0;
  for (int i = 0; i <= kLastLevel; ++i) {
    for (int n = 3; n >= 0; --n) {
      if (prefs.GetInt(StarFlagKey(i, n), 0) == 1) {
        total += n;
        break;
      }
    }
  }
  if (*taken_ != total) UpdateScore(total);
  return total;
}

void GameCenterScript::UpdateScore(int score) {
  platform::DevLog& log = Rt().Log();
  Client().ReportScore(score, GPGSIds::leaderboard_stars, [&log, taken = taken_, score](bool success) {
    if (success)
      *taken = score;
    else
      log.Line("Failed to authenticate");
  });
}

void GameCenterScript::Showleaderboard() {
  SumStar();
  Client().ShowLeaderboardUI(GPGSIds::leaderboard_stars);
}

void GameCenterScript::Register(platform::Registry& registry) {
  registry.Add<GameCenterScript>("GameCenterScript")
      .Setting("failReports", &GameCenterScript::failReports)
      .Handler("Initialize", &GameCenterScript::Initialize)
      .Handler("Showleaderboard", &GameCenterScript::Showleaderboard);
}

}  // namespace services
