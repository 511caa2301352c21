#pragma once
// One popup at the end of a match: a card under the board, which stays in
// view, with a title (who won), a line saying how the match ended, a row of
// details that the card leaves out where they mean nothing (the times and
// stars of a win against the computer or in a puzzle), and a row of buttons
// spread over the card's width by which of them are shown.

#include <string>

#include "game/match_end.h"
#include "platform/controller.h"
#include "platform/registry.h"
#include "platform/screen_object.h"
#include "platform/widgets.h"

namespace shell {

class ResultCard : public platform::Controller {
 public:
  platform::TextElement* Title = nullptr;
  platform::TextElement* Reason = nullptr;
  // The card's picture: it loses the details' height, its top edge staying.
  platform::ScreenObject* Box = nullptr;
  platform::ScreenObject* Details = nullptr;
  // Its shown children share its width, ButtonGap apart.
  platform::ScreenObject* ButtonRow = nullptr;
  float ButtonGap = 16;
  // The title between two people, whose win is neither a win nor a loss
  // of the device's owner.
  platform::Color NeutralTitle{0.16f, 0.18f, 0.24f, 1};

  void OnCreate() override;
  // Says who won and how; between two people without the details row,
  // whose times are nobody's own, and with the neutral title.
  void Show(const game::ResultWords& words, bool twoPlayers);

  static void Register(platform::Registry& registry);

 private:
  void LayOutButtons();

  float boxHeight_ = 0, boxY_ = 0, rowY_ = 0;
  platform::Color titleColor_;
};

}  // namespace shell
