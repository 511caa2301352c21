#pragma once
// The main menu: the three modes, the settings and a few links.

#include <string>

#include "platform/controller.h"
#include "platform/notice.h"
#include "platform/registry.h"
#include "platform/widgets.h"

namespace shell {

// The line Share hands on: {stars} becomes "1 star" or "N stars" (the
// player's total), {page} the game's page.
std::string ShareText(const std::string& line, int stars, const std::string& page);

class MenuController : public platform::Controller {
 public:
  platform::Panel* Menu = nullptr;  // the menu panel
  // Shown while a match kept from an earlier run can be gone on with.
  platform::ScreenObject* Continue = nullptr;
  // Continue's label names what it goes on with: ContinueMatchText for a
  // match, ContinuePuzzleText for a puzzle ({level} becomes its number).
  platform::TextElement* ContinueLabel = nullptr;
  std::string ContinueMatchText = "Continue the match";
  std::string ContinuePuzzleText = "Continue puzzle {level}";
  // The picture under the title, whose place Continue takes while shown.
  platform::ScreenObject* Emblem = nullptr;
  std::string ShareLine = "I have {stars} in Chess Puzzles! {page}";
  platform::Notice* ShareNotice = nullptr;  // says "Copied" (or that nothing could be)

  void ShowMenu();
  void HideMenu();
  void OnSingleModeClick();
  void OnTwoModeClick();
  void OnPuzzleModeClick();
  void OnSettingClick();
  // Goes on with the kept match exactly where it stood.
  void OnContinueClick();
  // Back to the start-up set, which asks about adverts again.
  void OnRateClick();
  // The line with the player's star total to the share sheet or clipboard.
  void OnShareClick();
  // The game's page, like the social button.
  void OnMoreGameClick();
  void OnFacebookClick();

  static void Register(platform::Registry& registry);
};

}  // namespace shell
