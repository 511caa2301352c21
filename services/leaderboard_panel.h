#pragma once
// The local games-services client's screens inside the game: the leaderboard
// panel (the best reported star total and the dates of the reports, closed
// by its button; game time is held while it is up) and the small sign-in
// notice. The panel of the screen set in front is `Current`.
//
// The description lays the panel out for an empty list; each line listed
// makes the box taller by lineHeight, the part above the list moving up by
// half of it and the close button down by half, so the panel fits what it
// lists.

#include <string>

#include "platform/controller.h"
#include "platform/notice.h"
#include "platform/registry.h"
#include "platform/screen_object.h"
#include "platform/widgets.h"

namespace services {

class LeaderboardPanel : public platform::Controller {
 public:
  static LeaderboardPanel* Current;

  platform::TextElement* Best = nullptr;     // the best total
  platform::TextElement* Reports = nullptr;  // one line a report
  platform::Notice* SignIn = nullptr;        // the sign-in notice, a root of its own
  platform::ScreenObject* Box = nullptr;     // the panel's picture
  platform::ScreenObject* Head = nullptr;    // all above the list
  platform::ScreenObject* Close = nullptr;   // the button under it
  platform::ScreenObject* List = nullptr;    // Reports' object
  platform::TextElement* ReportsLabel = nullptr;
  std::string NoReports = "No reports yet";  // the label while nothing is listed
  float lineHeight = 36;

  ~LeaderboardPanel() override;
  void OnCreate() override;
  void OnDestroy() override;

  void Show(const std::string& best, const std::string& reports);
  void OnCloseClick();
  bool IsShown() const;
  void ShowSignIn();

  static void Register(platform::Registry& registry);

 private:
  void FitTo(int lines);

  float boxHeight_ = 0, headY_ = 0, closeY_ = 0;
  std::string reportsTitle_;
};

}  // namespace services
