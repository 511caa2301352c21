#pragma once
// The popups over the game screen: pause, and the end of a match won, lost
// or drawn, each a card under the board that leaves the final position in
// view (shell/result_card.h). Each holds game time while it is up.

#include <string>
#include <vector>

#include "game/popup_kind.h"
#include "platform/controller.h"
#include "platform/registry.h"
#include "platform/screen_object.h"

namespace shell {

class PopupController : public platform::Controller {
 public:
  using PopUp = game::PopUp;

  platform::ScreenObject* Lose = nullptr;
  platform::ScreenObject* Win = nullptr;
  platform::ScreenObject* Pause = nullptr;
  platform::ScreenObject* Draw = nullptr;
  platform::ScreenObject* Setting = nullptr;
  PopUp State = PopUp::Pause;
  platform::TextElement* YourTime = nullptr;
  platform::TextElement* BestTime = nullptr;
  platform::ScreenObject* BestTimeRow = nullptr;  // BestTime with its label; hidden in a puzzle
  // The best time's label: BestTimeText, or NewBestText in NewBestColor when
  // the win set the record (BestTime then shows the new time).
  platform::TextElement* BestTimeLabel = nullptr;
  std::string BestTimeText = "Best time";
  std::string NewBestText = "New best!";
  platform::Color NewBestColor{0.2f, 0.6f, 0.3f, 1};
  // The grade a solved puzzle will get, shown on the win popup of a puzzle.
  std::vector<platform::ScreenObject*> WinStars;
  platform::Picture StarOn;
  platform::Picture StarOff;
  // The buttons that go on from a result, labelled for what they do: in a
  // puzzle the next one (NextLabel) and the same again (RetryLabels), in a
  // match a new one for both, where the win popup's WinRetry is left out.
  // After the ladder's last puzzle WinNext is left out.
  platform::ScreenObject* WinNext = nullptr;
  platform::ScreenObject* WinRetry = nullptr;
  platform::TextElement* NextLabel = nullptr;
  std::vector<platform::TextElement*> RetryLabels;
  // A puzzle drawn or lost was missed: its cards offer what a wrong move's
  // bar does (MissedButtons: try again, the solution) in the place of
  // RetryButtons, which start a match afresh.
  std::vector<platform::ScreenObject*> MissedButtons;
  std::vector<platform::ScreenObject*> RetryButtons;
  std::string NextPuzzleText = "Next puzzle";
  std::string NewMatchText = "New match";
  std::string RetryText = "Retry";

  void OnCreate() override;
  void ShowPopup(PopUp popup);
  void HidePopup();
  void ButtonHome();
  void ButtonRetry();
  void ButtonNext();
  // A missed puzzle's card: the board goes back to before the move that
  // missed the mate, or the solution is played from there.
  void ButtonTryAgain();
  void ButtonShowSolution();
  // The result's card gives way to a review of the match on the board,
  // whose last button brings the card back.
  void ButtonReview();
  void ButtonSetting();
  void ButtonResume();
  // The settings panel was closed: opened from the pause popup, back to it.
  void SettingClosed();

  // The pause, win, lose or draw popup or the settings panel is up.
  bool AnyShown() const;

  static void Register(platform::Registry& registry);

 private:
  void ShowResult(PopUp popup);
  // The win popup's time of the match and best time, or in a puzzle its stars.
  void ShowWinDetails(bool puzzle);

  platform::Color bestTimeColor_;  // the label's colour as described
};

}  // namespace shell
