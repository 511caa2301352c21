/*
 * Lets the game code depend on the GameHost interface alone, while this adapter knows the shell
 * behind it. It holds one reference to the scene manager and no state of its own.
 */
#pragma once
// The application state, the popups, the sound and the adverts as the game
// screen sees them.

#include "game/game_host.h"

namespace shell {

// A forward declaration is enough for a reference; the bodies that use the members are in the
// .cpp, which includes the full type.
class MySceneManager;

class GameScreenHost final : public game::GameHost {
 public:
  explicit GameScreenHost(MySceneManager& app) : app_(app) {}

  game::GameMode ModeGamePlay() const override;
  Chess_Usercontrol::GameDifficulty Difficult() const override;
  int CurrentLevel() const override;
  const std::vector<std::string>& LevelData() const override;
  bool InLadder(int levelIndex) const override;
  bool LevelOpen(int levelIndex) const override;
  std::string ChessColorKey() const override;
  bool LegalMovesOnly() const override;
  bool Takebacks() const override;
  bool FaceToFace() const override;
  bool AutoQueen() const override;
  int Time3Star() const override;
  int LevelPerMap() const override;
  game::MapDataRef& CurrentMapData() override;
  void SavePoint() override;
  void RecordSolved() override;
  bool SaveTopScore(int time) override;
  void ShowPopup(game::PopUp popup) override;
  bool PopupShown() const override;
  void GoHome() override;
  void OnPlayEffect() override;
  void PlayMatchSound(game::MatchSound sound) override;
  void ShowInterstitial() override;

 private:
  // Not owned: the scene manager must outlive this host.
  MySceneManager& app_;
};

}  // namespace shell
