/*
 * Shows the settings panel and keeps its pictures in step with the settings. The panel holds no
 * setting itself: sound is read from SoundManager, the piece colour and the switches from
 * MySceneManager. A click asks the owner for the change, then a CheckUI method reads the value
 * back and redraws. Opening the panel holds game time and closing it releases it, after which
 * PopupController may bring the pause popup back.
 */
#include "shell/setting_controller.h"

#include "platform/runtime.h"
#include "shell/my_scene_manager.h"
#include "shell/popup_controller.h"
#include "shell/screen_panel.h"
#include "shell/sound_manager.h"

namespace shell {

namespace {

// Hidden, the panel waits off screen.
constexpr platform::Vec2 kAway{5000, 0};

// Without a sound manager the sound counts as on.
bool SoundIsOn() { return !SoundManager::instance || SoundManager::instance->IsSoundOn; }

void ShowPicture(platform::ScreenObject* image, const platform::Picture& picture) {
  if (image && image->picture) image->picture->picture = picture;
}

void SetActive(platform::ScreenObject* image, bool active) {
  if (image && image->button) image->button->interactable = active;
}

}  // namespace

SettingController* SettingController::Instance = nullptr;

SettingController::~SettingController() {
  // A newer panel may have taken Instance over already; the old one's end must not clear it.
  if (Instance == this) Instance = nullptr;
}

// A screen set entered again makes a new panel: the newest is the one shown.
void SettingController::OnCreate() { Instance = this; }

void SettingController::OnFirstFrame() { CheckUISound(); }

void SettingController::ShowSetting() {
  Rt().Time().SetTimeScale(0);
  // All pictures are drawn anew at each opening, since the settings may have changed while the
  // panel was away.
  CheckUISound();
  CheckUIChess();
  CheckUISwitches();
  if (!Setting) return;
  Setting->position = {0, 0};
  ShowPanel(PanelOf(Setting));
}

// Releases game time whoever opened the panel, and tells the popups nothing. Closing that should
// lead back to the pause popup goes through OnButtonClose.
void SettingController::HideSetting() {
  Rt().Time().SetTimeScale(1);
  if (!Setting) return;
  Setting->position = kAway;
  HidePanel(PanelOf(Setting));
}

bool SettingController::Shown() const {
  return Setting && PanelShown(PanelOf(Setting));
}

// With sound on, the "on" image gets its hint picture and takes no press, while the "off" image
// can be pressed; with sound off it is the reverse. So only the button that leads to the other
// state works.
void SettingController::CheckUISound() {
  const bool on = SoundIsOn();
  ShowPicture(SoundOnImg, on ? SoundOnHint : SoundOn);
  ShowPicture(SoundOffImg, on ? SoundOff : SoundOffHint);
  SetActive(SoundOnImg, !on);
  SetActive(SoundOffImg, on);
}

void SettingController::CheckUIChess() {
  MySceneManager* app = MySceneManager::instance;
  // Read as a match reads it: 1 plays the white pieces.
  const bool white = app && app->GetChessColor() == 1;
  // Without the application state the choice is shown as Black.
  ShowPicture(ChessImg, white ? Chess2 : Chess1);
  if (ChessText) ChessText->text = white ? "White" : "Black";
  const game::PlayGameController* game = app ? app->PlayGameController.get() : nullptr;
  // The note shows only while the game screen is up and its match has the player on the other side
  // than the one chosen, for example IsMineWhite false with White chosen. With the game screen
  // hidden the note is hidden too, whatever the last match used.
  if (ChessNote) ChessNote->shown = game && PanelShown(game->Canvas) && game->IsMineWhite != white;
}

void SettingController::CheckUISwitches() {
  const MySceneManager* app = MySceneManager::instance;
  // Pairs each image with the switch it shows. A new switch needs a row here as well as its own
  // click handler, or its picture would not follow it.
  const std::pair<platform::ScreenObject*, MySceneManager::Switch> switches[] = {
      {LegalMovesImg, MySceneManager::kLegalMovesOnly},
      {TakebacksImg, MySceneManager::kTakebacks},
      {FaceToFaceImg, MySceneManager::kFaceToFace},
      {AutoQueenImg, MySceneManager::kAutoQueen}};
  // Without the application state the first start's values are shown: takebacks on, the other
  // three off.
  for (const auto& [image, which] : switches)
    ShowPicture(image, (app ? app->SwitchOn(which) : which.firstStart) ? SwitchOn : SwitchOff);
}

void SettingController::OnSoundClick() {
  if (SoundManager::instance) SoundManager::instance->SetMusic();
  CheckUISound();
  PlayClick();
}

void SettingController::OnChangeChessClick() {
  if (MySceneManager::instance) MySceneManager::instance->ChangeChessColor();
  CheckUIChess();
  PlayClick();
}

// The shared path of the four switch handlers. The pictures are redrawn from the stored values and
// not simply turned over, so if there is no state to flip, the picture stays as it was.
void SettingController::Flip(const MySceneManager::Switch& which) {
  if (MySceneManager::instance) MySceneManager::instance->FlipSwitch(which);
  CheckUISwitches();
  PlayClick();
}

void SettingController::OnLegalMovesClick() { Flip(MySceneManager::kLegalMovesOnly); }
void SettingController::OnTakebacksClick() { Flip(MySceneManager::kTakebacks); }
void SettingController::OnFaceToFaceClick() { Flip(MySceneManager::kFaceToFace); }
void SettingController::OnAutoQueenClick() { Flip(MySceneManager::kAutoQueen); }

void SettingController::OnButtonClose() {
  // Has to come before SettingClosed: hiding sets the time scale to 1, and the pause popup then
  // sets it back to 0. The other way round, the game would run on behind the pause popup.
  HideSetting();
  // Opened from the pause popup, the panel closes back onto it.
  MySceneManager* app = MySceneManager::instance;
  if (app && app->PopupController) app->PopupController->SettingClosed();
  PlayClick();
}

void SettingController::Register(platform::Registry& registry) {
  registry.Add<SettingController>("SettingController")
      .Setting("Setting", &SettingController::Setting)
      .Setting("SoundOnHint", &SettingController::SoundOnHint)
      .Setting("SoundOffHint", &SettingController::SoundOffHint)
      .Setting("SoundOn", &SettingController::SoundOn)
      .Setting("SoundOff", &SettingController::SoundOff)
      .Setting("Chess1", &SettingController::Chess1)
      .Setting("Chess2", &SettingController::Chess2)
      .Setting("SoundOnImg", &SettingController::SoundOnImg)
      .Setting("SoundOffImg", &SettingController::SoundOffImg)
      .Setting("ChessImg", &SettingController::ChessImg)
      .Setting("ChessText", &SettingController::ChessText)
      .Setting("ChessNote", &SettingController::ChessNote)
      .Setting("LegalMovesImg", &SettingController::LegalMovesImg)
      .Setting("TakebacksImg", &SettingController::TakebacksImg)
      .Setting("FaceToFaceImg", &SettingController::FaceToFaceImg)
      .Setting("AutoQueenImg", &SettingController::AutoQueenImg)
      .Setting("SwitchOn", &SettingController::SwitchOn)
      .Setting("SwitchOff", &SettingController::SwitchOff)
      .Handler("ShowSetting", &SettingController::ShowSetting)
      .Handler("HideSetting", &SettingController::HideSetting)
      .Handler("OnSoundClick", &SettingController::OnSoundClick)
      .Handler("OnChangeChessClick", &SettingController::OnChangeChessClick)
      .Handler("OnLegalMovesClick", &SettingController::OnLegalMovesClick)
      .Handler("OnTakebacksClick", &SettingController::OnTakebacksClick)
      .Handler("OnFaceToFaceClick", &SettingController::OnFaceToFaceClick)
      .Handler("OnAutoQueenClick", &SettingController::OnAutoQueenClick)
      .Handler("OnButtonClose", &SettingController::OnButtonClose);
}

}  // namespace shell
