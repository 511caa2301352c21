/*
 * Drives the popups over the game screen and the buttons on them. ShowPopup takes down the popup
 * named by State, holds game time and stores the new State, by which HidePopup later knows what to
 * hide. A result goes on through ShowResult, which fits texts and buttons to a puzzle or a match
 * before its ResultCard lays out the buttons left. The button handlers reach the game screen and
 * the menu through MySceneManager::instance and still close the popup when either is absent.
 */
#include "shell/popup_controller.h"

#include "game/time_text.h"
#include "platform/runtime.h"
#include "shell/menu_controller.h"
#include "shell/my_scene_manager.h"
#include "shell/result_card.h"
#include "shell/setting_controller.h"
#include "shell/sound_manager.h"

namespace shell {

namespace {

void SetShown(platform::ScreenObject* popup, bool shown) {
  if (popup) popup->shown = shown;
}

// The card gives way to what the game screen goes on with from it.
void GoOnInGame(PopupController& popups, void (game::PlayGameController::*step)()) {
  // Hidden before the step runs: a popup raised by the step itself would otherwise be taken down
  // again at once.
  popups.HidePopup();
  MySceneManager* app = MySceneManager::instance;
  if (game::PlayGameController* screen = app ? app->PlayGameController.get() : nullptr) (screen->*step)();
}

}  // namespace

void PopupController::OnCreate() {
  // Kept before ShowWinDetails first tints the label, so that a win without a record can go back
  // to this colour.
  if (BestTimeLabel) bestTimeColor_ = BestTimeLabel->color;
}

// Asks what is on screen and not State, which keeps its last value after HidePopup and would
// report a closed popup as open.
bool PopupController::AnyShown() const {
  for (const platform::ScreenObject* popup : {Pause, Win, Lose, Draw})
    if (popup && popup->shown) return true;
  return SettingController::Instance && SettingController::Instance->Shown();
}

void PopupController::ShowPopup(PopUp popup) {
  // Must come first: it hides by the old State and sets the time scale back to 1, so after the
  // next two lines it would hide the new popup's kind and let the game run on.
  HidePopup();
  Rt().Time().SetTimeScale(0);
  State = popup;
  // Retry, on the pause popup as on a result's, starts a match afresh: "New match".
  MySceneManager* app = MySceneManager::instance;
  const bool puzzle = app && app->ModeGamePlay == game::GameMode::Puzzle;
  for (platform::TextElement* label : RetryLabels)
    if (label) label->text = puzzle ? RetryText : NewMatchText;
  switch (popup) {
    case PopUp::Pause: SetShown(Pause, true); break;
    case PopUp::Win:
    case PopUp::Lose:
    case PopUp::Draw: ShowResult(popup); break;
    default:
      // The settings panel is shown by its own controller; State alone records that it was opened
      // from here, which SettingClosed checks.
      if (SettingController::Instance) SettingController::Instance->ShowSetting();
      break;
  }
}

void PopupController::ShowResult(PopUp popup) {
  platform::ScreenObject* shown = popup == PopUp::Win ? Win : popup == PopUp::Lose ? Lose : Draw;
  SetShown(shown, true);
  MySceneManager* app = MySceneManager::instance;
  const game::GameMode mode = app ? app->ModeGamePlay : game::GameMode::OnePlayer;
  const bool puzzle = mode == game::GameMode::Puzzle;
  if (popup == PopUp::Win) ShowWinDetails(puzzle);
  if (NextLabel) NextLabel->text = puzzle ? NextPuzzleText : NewMatchText;
  // In a match Next starts the same new match as Retry.
  SetShown(WinRetry, puzzle);
  // CurrentLevel counts from 0 over all maps. With 15 maps of 20 levels the last index is 299, and
  // 299 + 1 < 300 fails, so Next goes; at 298 it is still shown. A match has no last level and
  // keeps the button.
  SetShown(WinNext, !puzzle || (app && app->CurrentLevel + 1 < app->MapNumber * app->LevelPerMap));
  for (platform::ScreenObject* button : MissedButtons) SetShown(button, puzzle);
  for (platform::ScreenObject* button : RetryButtons) SetShown(button, !puzzle);
  // The card comes last because it divides its row among the buttons shown at that moment; a
  // button shown or hidden later would leave a gap or an overlap.
  ResultCard* card = shown ? shown->Get<ResultCard>() : nullptr;
  if (card && app && app->PlayGameController)
    card->Show(app->PlayGameController->Result(), mode == game::GameMode::TwoPlayer);
}

void PopupController::ShowWinDetails(bool puzzle) {
  MySceneManager* app = MySceneManager::instance;
  const int time = app && app->PlayGameController ? app->PlayGameController->m_Time : 0;
  const int best = app ? app->GetBestScore() : MySceneManager::kNoBestScore;
  if (YourTime) YourTime->text = game::FormatMinutesSeconds(time);
  // A dash until the mode has a best time (the win has kept its time by
  // now); a puzzle is graded by its stars, shown where the best time stands.
  if (BestTime) BestTime->text = best == MySceneManager::kNoBestScore ? "\u2014" : game::FormatMinutesSeconds(best);
  const bool record = app && app->PlayGameController && app->PlayGameController->NewBestTime();
  if (BestTimeLabel) {
    BestTimeLabel->text = record ? NewBestText : BestTimeText;
    BestTimeLabel->color = record ? NewBestColor : bestTimeColor_;
  }
  SetShown(BestTimeRow, !puzzle);
  // The game screen's own grade is used where there is one; without it the time, then 0, is graded
  // against the three-star limit.
  const int stars = app && app->PlayGameController ? app->PlayGameController->PuzzleStarsEarned()
                                                   : game::PuzzleStars(time, app ? app->Time3Star : 180);
  for (std::size_t i = 0; i < WinStars.size(); ++i) {
    // An empty slot is passed over but keeps its index, so the other stars still stand for the
    // same grade.
    if (!WinStars[i]) continue;
    WinStars[i]->shown = puzzle;
    // Two stars light indexes 0 and 1 and leave index 2 with the unlit picture.
    if (WinStars[i]->picture) WinStars[i]->picture->picture = static_cast<int>(i) < stars ? StarOn : StarOff;
  }
}

// Lets game time run and hides only the popup State names. State is left as it is, so a second
// call does no more than hide the same object again.
void PopupController::HidePopup() {
  Rt().Time().SetTimeScale(1);
  switch (State) {
    case PopUp::Pause: SetShown(Pause, false); break;
    case PopUp::Win: SetShown(Win, false); break;
    case PopUp::Lose: SetShown(Lose, false); break;
    case PopUp::Draw: SetShown(Draw, false); break;
    // The settings panel stays up here; SettingController::HideSetting is what takes it away.
    case PopUp::Setting: break;
  }
}

void PopupController::ButtonHome() {
  MySceneManager* app = MySceneManager::instance;
  if (app && app->PlayGameController) app->PlayGameController->HideScreen();
  HidePopup();
  if (app && app->MenuController) app->MenuController->ShowMenu();
  PlayClick();
}

// CurrentLevel is not touched, so in a puzzle the same level is asked for again. NewGame is called
// with the popup still up, and HidePopup sets the time scale to 1 after it.
void PopupController::ButtonRetry() {
  MySceneManager* app = MySceneManager::instance;
  if (app && app->PlayGameController) app->PlayGameController->NewGame();
  HidePopup();
  PlayClick();
}

void PopupController::ButtonNext() {
  MySceneManager* app = MySceneManager::instance;
  if (app && app->PlayGameController) {
    // Saving precedes the choice of the record, which goes by CurrentLevel: a move to the next
    // level has to be done by then. NewGame follows once level and record agree.
    app->PlayGameController->SaveGame();
    // The next grade must land on the level now in play.
    if (app->ModeGamePlay == game::GameMode::Puzzle) app->SelectCurrentLevelRecord();
    app->PlayGameController->NewGame();
  }
  HidePopup();
  PlayClick();
}

void PopupController::ButtonTryAgain() { GoOnInGame(*this, &game::PlayGameController::ButtonTryAgain); }

void PopupController::ButtonShowSolution() { GoOnInGame(*this, &game::PlayGameController::ButtonShowSolution); }

void PopupController::ButtonReview() { GoOnInGame(*this, &game::PlayGameController::ButtonReview); }

void PopupController::ButtonSetting() {
  ShowPopup(PopUp::Setting);
  PlayClick();
}

// Called each time the panel's close button is used, also when the panel was opened without
// ShowPopup. State is then something other than Setting and no pause popup appears. Otherwise
// ShowPopup holds time again, which closing the panel had released.
void PopupController::SettingClosed() {
  if (State == PopUp::Setting) ShowPopup(PopUp::Pause);
}

void PopupController::ButtonResume() {
  HidePopup();
  PlayClick();
}

void PopupController::Register(platform::Registry& registry) {
  registry.Add<PopupController>("PopupController")
      .Setting("Lose", &PopupController::Lose)
      .Setting("Win", &PopupController::Win)
      .Setting("Pause", &PopupController::Pause)
      .Setting("Draw", &PopupController::Draw)
      .Setting("Setting", &PopupController::Setting)
      .Setting("YourTime", &PopupController::YourTime)
      .Setting("BestTime", &PopupController::BestTime)
      .Setting("BestTimeRow", &PopupController::BestTimeRow)
      .Setting("BestTimeLabel", &PopupController::BestTimeLabel)
      .Setting("BestTimeText", &PopupController::BestTimeText)
      .Setting("NewBestText", &PopupController::NewBestText)
      .Setting("NewBestColor", &PopupController::NewBestColor)
      .Setting("WinStars", &PopupController::WinStars)
      .Setting("StarOn", &PopupController::StarOn)
      .Setting("StarOff", &PopupController::StarOff)
      .Setting("WinNext", &PopupController::WinNext)
      .Setting("WinRetry", &PopupController::WinRetry)
      .Setting("NextLabel", &PopupController::NextLabel)
      .Setting("RetryLabels", &PopupController::RetryLabels)
      .Setting("MissedButtons", &PopupController::MissedButtons)
      .Setting("RetryButtons", &PopupController::RetryButtons)
      .Setting("NextPuzzleText", &PopupController::NextPuzzleText)
      .Setting("NewMatchText", &PopupController::NewMatchText)
      .Setting("RetryText", &PopupController::RetryText)
      .Handler("ButtonHome", &PopupController::ButtonHome)
      .Handler("ButtonRetry", &PopupController::ButtonRetry)
      .Handler("ButtonNext", &PopupController::ButtonNext)
      .Handler("ButtonTryAgain", &PopupController::ButtonTryAgain)
      .Handler("ButtonShowSolution", &PopupController::ButtonShowSolution)
      .Handler("ButtonReview", &PopupController::ButtonReview)
      .Handler("ButtonSetting", &PopupController::ButtonSetting)
      .Handler("ButtonResume", &PopupController::ButtonResume);
}

}  // namespace shell
