#pragma once
// The one leaderboard object of a run: it signs the player in to the games
// service at start and, when the leaderboard is asked for, posts the star
// total of the puzzle levels before the service's leaderboard screen opens.
// It survives the loading of other screen sets.

#include <memory>
#include <optional>
#include <string>

#include "platform/controller.h"
#include "platform/registry.h"
#include "services/games_services_client.h"

namespace services {

// The identifiers of the games-service account.
struct GPGSIds {
  static constexpr const char* leaderboard_stars = "local_leaderboard_stars";
  static constexpr const char* achievement_c1 = "local_achievement_c1";
  static constexpr const char* achievement_c2 = "local_achievement_c2";
  static constexpr const char* achievement_c3 = "local_achievement_c3";
  static constexpr const char* achievement_c4 = "local_achievement_c4";
  static constexpr const char* achievement_c5 = "local_achievement_c5";
};

// The preference key flagging that a level button showed a star count:
// "L12S2" for level index 12 with 2 stars.
std::string StarFlagKey(int levelIndex, int stars);

class GameCenterScript : public platform::Controller {
 public:
  static GameCenterScript* Instance;
  // Levels 0 ... kLastLevel count, a fixed bound whatever the map settings.
  static constexpr int kLastLevel = 300;

  // Setting for the local client only: every score report fails.
  bool failReports = false;

  ~GameCenterScript() override;

  void OnCreate() override;
  void OnFirstFrame() override;

  void Initialize();
  // The star total; posted unless the service already took this very total
  // in this run, so that opening the leaderboard again adds no report.
  int SumStar();
  void UpdateScore(int score);
  void Showleaderboard();

  // The client every GameCenterScript uses; without one, the local client
  // (LocalGamesServices). The caller keeps it alive.
  static void UseClient(GamesServicesClient* client) { client_ = client; }

  static void Register(platform::Registry& registry);

 private:
  GamesServicesClient& Client();
  void HandOverBindings();

  static GamesServicesClient* client_;
  std::unique_ptr<GamesServicesClient> fallback_;
  // The last total a report of this run succeeded with; shared with the
  // report's completion, which may come after this object is gone.
  std::shared_ptr<std::optional<int>> taken_ = std::make_shared<std::optional<int>>();
};

}  // namespace services
