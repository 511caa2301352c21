#pragma once
// The settings panel: the sound switch, the piece-colour choice and the
// on/off switches "legal moves only", "takebacks", "face to face" and
// "auto-queen". It
// holds game time while it is up, like a popup.

#include "platform/controller.h"
#include "platform/registry.h"
#include "platform/screen_object.h"
#include "platform/widgets.h"
#include "shell/my_scene_manager.h"

namespace shell {

class SettingController : public platform::Controller {
 public:
  static SettingController* Instance;

  platform::ScreenObject* Setting = nullptr;  // the panel (its object carries a Panel)
  platform::Picture SoundOnHint, SoundOffHint, SoundOn, SoundOff, Chess1, Chess2;
  // The image buttons: objects with a picture element and a button.
  platform::ScreenObject* SoundOnImg = nullptr;
  platform::ScreenObject* SoundOffImg = nullptr;
  platform::ScreenObject* ChessImg = nullptr;
  // The piece colour in force in words, and the line saying that a match
  // on the screen keeps its colour until the next one.
  platform::TextElement* ChessText = nullptr;
  platform::ScreenObject* ChessNote = nullptr;
  // The on/off switches, each showing SwitchOn or SwitchOff.
  platform::ScreenObject* LegalMovesImg = nullptr;
  platform::ScreenObject* TakebacksImg = nullptr;
  platform::ScreenObject* FaceToFaceImg = nullptr;
  platform::ScreenObject* AutoQueenImg = nullptr;
  platform::Picture SwitchOn, SwitchOff;

  ~SettingController() override;

  void OnCreate() override;
  void OnFirstFrame() override;

  void ShowSetting();
  void HideSetting();
  // The button of the state in force shows its hint picture and is inert,
  // so that only the other one switches.
  void CheckUISound();
  void CheckUIChess();
  void CheckUISwitches();
  void OnSoundClick();
  void OnChangeChessClick();
  void OnLegalMovesClick();
  void OnTakebacksClick();
  void OnFaceToFaceClick();
  void OnAutoQueenClick();
  void OnButtonClose();

  bool Shown() const;

  static void Register(platform::Registry& registry);

 private:
  void Flip(const MySceneManager::Switch& which);
};

}  // namespace shell
