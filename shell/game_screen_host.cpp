/*
 * Passes the game screen's questions and requests on to the scene manager, the popup controller,
 * the sound manager and the adverts. Nothing is cached: each answer is taken from the application
 * at the time of the call, so a changed switch or level is seen at once. Popups, match sounds and
 * adverts are optional, and a request for an absent one does nothing.
 */
#include "shell/game_screen_host.h"

#include "services/ads_manager.h"
#include "shell/my_scene_manager.h"
#include "shell/popup_controller.h"
#include "shell/sound_manager.h"

namespace shell {

game::GameMode GameScreenHost::ModeGamePlay() const { return app_.ModeGamePlay; }
Chess_Usercontrol::GameDifficulty GameScreenHost::Difficult() const { return app_.Difficult; }
int GameScreenHost::CurrentLevel() const { return app_.CurrentLevel; }
const std::vector<std::string>& GameScreenHost::LevelData() const { return app_.LevelData; }
bool GameScreenHost::InLadder(int levelIndex) const {
  // Level indexes run from 0 across all maps: 15 maps of 20 levels give 0 to 299, and 300 is
  // outside.
  return levelIndex >= 0 && levelIndex < app_.MapNumber * app_.LevelPerMap;
}
bool GameScreenHost::LevelOpen(int levelIndex) const {
  const game::MapDataRef record = app_.RecordOf(levelIndex);
  // A level without a record counts as closed, and the null test must come before the lock is
  // read.
  return InLadder(levelIndex) && record && !record->IsLock;
}
std::string GameScreenHost::ChessColorKey() const { return app_.CHESS_COLOR; }
bool GameScreenHost::LegalMovesOnly() const { return app_.SwitchOn(MySceneManager::kLegalMovesOnly); }
bool GameScreenHost::Takebacks() const { return app_.SwitchOn(MySceneManager::kTakebacks); }
bool GameScreenHost::FaceToFace() const { return app_.SwitchOn(MySceneManager::kFaceToFace); }
// A puzzle's mate may need a rook or a knight: there the chooser always asks.
bool GameScreenHost::AutoQueen() const {
  return app_.SwitchOn(MySceneManager::kAutoQueen) && app_.ModeGamePlay != game::GameMode::Puzzle;
}
int GameScreenHost::Time3Star() const { return app_.Time3Star; }
int GameScreenHost::LevelPerMap() const { return app_.LevelPerMap; }
// Returns the application's own variable, not a copy, so a caller that assigns to it changes the
// current record for everyone.
game::MapDataRef& GameScreenHost::CurrentMapData() { return app_.CurrentMapData; }
void GameScreenHost::SavePoint() { app_.SavePoint(); }
void GameScreenHost::RecordSolved() { app_.RecordSolved(); }
bool GameScreenHost::SaveTopScore(int time) { return app_.SaveTopScore(time); }

void GameScreenHost::ShowPopup(game::PopUp popup) {
  if (app_.PopupController) app_.PopupController->ShowPopup(popup);
}

// With no popup controller the answer is false, so the game screen carries on as if nothing
// covered it.
bool GameScreenHost::PopupShown() const { return app_.PopupController && app_.PopupController->AnyShown(); }

void GameScreenHost::GoHome() {
  // Leaving goes through the popups' own home button, so both routes home run the same code.
  if (app_.PopupController) app_.PopupController->ButtonHome();
}

void GameScreenHost::OnPlayEffect() { PlayClick(); }

void GameScreenHost::PlayMatchSound(game::MatchSound sound) {
  if (SoundManager::instance) SoundManager::instance->PlayMatchSound(sound);
}

void GameScreenHost::ShowInterstitial() {
  if (services::AdsManager::Instance) services::AdsManager::Instance->ShowInterstitial();
}

}  // namespace shell
