#include "services/leaderboard_panel.h"

#include "platform/runtime.h"

namespace services {

LeaderboardPanel* LeaderboardPanel::Current = nullptr;

LeaderboardPanel::~LeaderboardPanel() {
  if (Current == this) Current = nullptr;
}

void LeaderboardPanel::OnCreate() {
  Current = this;
  Object().shown = false;
  if (SignIn) SignIn->shown = false;
}

void LeaderboardPanel::OnDestroy() {
  if (Current == this) Current = nullptr;
}

void LeaderboardPanel::Show(const std::string& best, const std::string& reports) {
  if (Best) Best->text = best;
  if (Reports) Reports->text = reports;
  Object().shown = true;
  Rt().Time().SetTimeScale(0);
}

void LeaderboardPanel::OnCloseClick() {
  if (!IsShown()) return;
  Object().shown = false;
  Rt().Time().SetTimeScale(1);
}

bool LeaderboardPanel::IsShown() const { return Object().shown; }

void LeaderboardPanel::ShowSignIn() {
  if (!SignIn) return;
  SignIn->shown = true;
  // Unscaled: a panel holding game time does not keep the notice up.
  Rt().Time().AfterUnscaled(this, signInSeconds, [this] {
    if (SignIn) SignIn->shown = false;
  });
}

void LeaderboardPanel::Register(platform::Registry& registry) {
  registry.Add<LeaderboardPanel>("LeaderboardPanel")
      .Setting("Best", &LeaderboardPanel::Best)
      .Setting("Reports", &LeaderboardPanel::Reports)
      .Setting("SignIn", &LeaderboardPanel::SignIn)
      .Setting("signInSeconds", &LeaderboardPanel::signInSeconds)
      .Handler("OnCloseClick", &LeaderboardPanel::OnCloseClick);
}

}  // namespace services
