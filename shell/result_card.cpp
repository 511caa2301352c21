/*
 * Fills in a result card and fits its box and buttons to what is shown. OnCreate keeps the first
 * sizes, places and title colour, and Show works from those each time, so repeated showings don't
 * add up.
 */
#include "shell/result_card.h"

#include <vector>

namespace shell {

void ResultCard::OnCreate() {
  if (Box) {
    boxHeight_ = Box->size.y;
    boxY_ = Box->position.y;
  }
  if (ButtonRow) rowY_ = ButtonRow->position.y;
  if (Title) titleColor_ = Title->color;
}

void ResultCard::Show(const game::ResultWords& words, bool twoPlayers) {
  if (Title) {
    Title->text = words.title;
    Title->color = twoPlayers ? NeutralTitle : titleColor_;
  }
  if (Reason) Reason->text = words.how;
  if (Details) Details->shown = !twoPlayers;
  // Say the box is 300 high at y 0 and the details are 80 high. Without them the box is 220 high
  // at -40: its top edge stays at -150 and the lower one goes from 150 to 70, so the button row
  // moves by the full 80.
  const float left = Details && twoPlayers ? Details->size.y : 0;
  if (Box) {
    Box->size.y = boxHeight_ - left;
    Box->position.y = boxY_ - left / 2;
  }
  if (ButtonRow) ButtonRow->position.y = rowY_ - left;
  LayOutButtons();
}

void ResultCard::LayOutButtons() {
  if (!ButtonRow) return;
  std::vector<platform::ScreenObject*> shown;
  for (const auto& child : ButtonRow->Children())
    if (child->shown) shown.push_back(child.get());
  // Also keeps the division below from meeting a count of 0.
  if (shown.empty()) return;
  const float n = static_cast<float>(shown.size());
  // A row 320 wide with three buttons and a gap of 16 gives each (320 - 32) / 3 = 96, centred at
  // -112, 0 and 112.
  const float width = (ButtonRow->size.x - ButtonGap * (n - 1)) / n;
  float x = -ButtonRow->size.x / 2 + width / 2;
  for (platform::ScreenObject* button : shown) {
    button->position.x = x;
    button->size.x = width;
    for (const auto& part : button->Children()) part->size.x = width;
    x += width + ButtonGap;
  }
}

void ResultCard::Register(platform::Registry& registry) {
  registry.Add<ResultCard>("ResultCard")
      .Setting("Title", &ResultCard::Title)
      .Setting("Reason", &ResultCard::Reason)
      .Setting("Box", &ResultCard::Box)
      .Setting("Details", &ResultCard::Details)
      .Setting("ButtonRow", &ResultCard::ButtonRow)
      .Setting("ButtonGap", &ResultCard::ButtonGap)
      .Setting("NeutralTitle", &ResultCard::NeutralTitle);
}

}  // namespace shell
