/*
 * Fills the leaderboard panel with ready-made text and resizes it around the number of lines.
 * OnCreate publishes the panel through Current and stores the laid-out measures; Show sets the
 * texts, has FitTo work from those measures, then raises the panel and stops game time.
 * OnCloseClick undoes the last two steps.
 */
#include "services/leaderboard_panel.h"

#include <algorithm>

#include "platform/runtime.h"

namespace services {

LeaderboardPanel* LeaderboardPanel::Current = nullptr;

LeaderboardPanel::~LeaderboardPanel() {
  // A newer panel may already have taken Current, so a dying one clears it only when it is still
  // its own.
  if (Current == this) Current = nullptr;
}

void LeaderboardPanel::OnCreate() {
  Current = this;
  Object().shown = false;
  // These are taken once, before any FitTo, so that repeated showings start from the empty layout
  // and do not add up.
  if (Box) boxHeight_ = Box->size.y;
  if (Head) headY_ = Head->position.y;
  if (Close) closeY_ = Close->position.y;
  if (ReportsLabel) reportsTitle_ = ReportsLabel->text;
}

void LeaderboardPanel::OnDestroy() {
  if (Current == this) Current = nullptr;
}

void LeaderboardPanel::Show(const std::string& best, const std::string& reports) {
  if (Best) Best->text = best;
  if (Reports) Reports->text = reports;
  if (ReportsLabel) ReportsLabel->text = reports.empty() ? NoReports : reportsTitle_;
  // Lines are separated, not ended, by newlines: "a\nb\nc" holds two and counts as 3, while empty
  // text must count as 0.
  FitTo(reports.empty() ? 0 : static_cast<int>(std::count(reports.begin(), reports.end(), '\n')) + 1);
  Object().shown = true;
  Rt().Time().SetTimeScale(0);
}

void LeaderboardPanel::FitTo(int lines) {
  // For 3 lines at 36 the list is 108 high: the box gains 108, the head moves by -54 and the
  // button by +54.
  const float list = static_cast<float>(lines) * lineHeight;
  if (Box) Box->size.y = boxHeight_ + list;
  if (Head) Head->position.y = headY_ - list / 2;
  if (Close) Close->position.y = closeY_ + list / 2;
  // The list's centre stays: it grows up and down with the box.
  if (List) List->size.y = list;
}

void LeaderboardPanel::OnCloseClick() {
  // A click on a hidden panel must not restart time that something else has stopped.
  if (!IsShown()) return;
  Object().shown = false;
  Rt().Time().SetTimeScale(1);
}

bool LeaderboardPanel::IsShown() const { return Object().shown; }

void LeaderboardPanel::ShowSignIn() {
  if (SignIn) SignIn->Show();
}

void LeaderboardPanel::Register(platform::Registry& registry) {
  registry.Add<LeaderboardPanel>("LeaderboardPanel")
      .Setting("Best", &LeaderboardPanel::Best)
      .Setting("Reports", &LeaderboardPanel::Reports)
      .Setting("SignIn", &LeaderboardPanel::SignIn)
      .Setting("Box", &LeaderboardPanel::Box)
      .Setting("Head", &LeaderboardPanel::Head)
      .Setting("Close", &LeaderboardPanel::Close)
      .Setting("List", &LeaderboardPanel::List)
      .Setting("ReportsLabel", &LeaderboardPanel::ReportsLabel)
      .Setting("NoReports", &LeaderboardPanel::NoReports)
      .Setting("lineHeight", &LeaderboardPanel::lineHeight)
      .Handler("OnCloseClick", &LeaderboardPanel::OnCloseClick);
}

}  // namespace services
