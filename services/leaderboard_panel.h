#pragma once
// The local games-services client's screens inside the game: the leaderboard
// panel (the best reported star total and the dates of the reports, closed
// by its button; game time is held while it is up) and the small sign-in
// notice. The panel of the screen set in front is `Current`.

#include <string>

#include "platform/controller.h"
#include "platform/registry.h"
#include "platform/screen_object.h"
#include "platform/widgets.h"

namespace services {

class LeaderboardPanel : public platform::Controller {
 public:
  static LeaderboardPanel* Current;

  platform::TextElement* Best = nullptr;     // the best total
  platform::TextElement* Reports = nullptr;  // one line a report
  platform::ScreenObject* SignIn = nullptr;  // the notice, a root of its own
  float signInSeconds = 2;                   // seconds the notice stays, game time held or not

  ~LeaderboardPanel() override;
  void OnCreate() override;
  void OnDestroy() override;

  void Show(const std::string& best, const std::string& reports);
  void OnCloseClick();
  bool IsShown() const;
  void ShowSignIn();

  static void Register(platform::Registry& registry);
};

}  // namespace services
