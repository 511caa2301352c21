#pragma once
// The games-services client as the game uses it: activation, sign-in, score
// reports to a leaderboard and the leaderboard screen. The real online
// client stays outside the program; a local stand-in serves builds without
// one. Completions arrive on the main thread in a later frame, never inside
// the call that asked.

#include <cstdint>
#include <functional>
#include <string>

namespace services {

// How sign-in may involve the player: the prompt may appear once.
enum class SignInInteractivity { CanPromptOnce };

class GamesServicesClient {
 public:
  virtual ~GamesServicesClient() = default;
  // From now on reports go to the games service.
  virtual void Activate() = 0;
  virtual void Authenticate(SignInInteractivity interactivity, std::function<void(bool signedIn)> done) = 0;
  virtual void ReportScore(std::int64_t score, const std::string& leaderboardId,
                           std::function<void(bool success)> done) = 0;
  virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
};

}  // namespace services
