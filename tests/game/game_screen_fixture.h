#pragma once
// The shipped main screen set in a runtime of its own, with a host of the
// test's making in place of the application state, so that the game screen
// is exercised alone. Taps go through the runtime's touch handling, so a
// covered or hidden square really takes no tap; background work is waited
// for at every frame, as in the headless driver.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/game_controllers.h"
#include "engine/chess_engine.h"
#include "fake_backend.h"
#include "test_folder.h"
#include "game/play_game_controller.h"
#include "platform/runtime.h"
#include "rules/fen.h"

namespace game::testing {

class FakeHost final : public GameHost {
 public:
  GameMode ModeGamePlay() const override { return mode; }
  Chess_Usercontrol::GameDifficulty Difficult() const override { return difficulty; }
  int CurrentLevel() const override { return level; }
  const std::vector<std::string>& LevelData() const override { return levels; }
  bool InLadder(int levelIndex) const override { return levelIndex >= 0 && levelIndex < 300; }
  bool LevelOpen(int levelIndex) const override { return InLadder(levelIndex) && !locked.count(levelIndex); }
  std::string ChessColorKey() const override { return "CHESS_COLOR"; }
  bool LegalMovesOnly() const override { return legalMovesOnly; }
  bool Takebacks() const override { return takebacks; }
  bool FaceToFace() const override { return faceToFace; }
  bool AutoQueen() const override { return autoQueen; }
  int Time3Star() const override { return 180; }
  int LevelPerMap() const override { return 20; }
  MapDataRef& CurrentMapData() override { return current; }
  void SavePoint() override { ++savePoints; }
  void RecordSolved() override { ++solvesRecorded; }
  bool SaveTopScore(int time) override {
    topScores.push_back(time);
    const bool record = time < bestTime;
    bestTime = std::min(bestTime, time);
    return record;
  }
  void ShowPopup(PopUp popup) override {
    popups.push_back(popup);
    popupShown = true;
  }
  bool PopupShown() const override { return popupShown; }
  void GoHome() override { ++wentHome; }
  void OnPlayEffect() override { ++clicks; }
  void PlayMatchSound(MatchSound sound) override { sounds.push_back(sound); }
  void ShowInterstitial() override { ++interstitials; }

  GameMode mode = GameMode::TwoPlayer;
  Chess_Usercontrol::GameDifficulty difficulty = Chess_Usercontrol::GameDifficulty::Easy;
  bool legalMovesOnly = false;
  bool takebacks = true;
  bool faceToFace = false;
  bool autoQueen = false;
  int level = 0;
  std::vector<std::string> levels;
  std::set<int> locked;  // level indices the progress holds locked
  MapDataRef current;
  int savePoints = 0;
  int solvesRecorded = 0;
  std::vector<int> topScores;  // every time handed over
  int bestTime = 10000;
  std::vector<PopUp> popups;
  bool popupShown = false;
  int wentHome = 0;
  int clicks = 0;
  std::vector<MatchSound> sounds;
  int interstitials = 0;
};

class GameScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = platform::testing::TestFolder("screens");
    std::filesystem::remove_all(data);
    app::RegisterGameControllers(registry);
    platform::RuntimeOptions options{CHESS_ASSETS_DIR, data, true};
    options.waitForBackgroundWork = waitForBackgroundWork;
    runtime = std::make_unique<platform::Runtime>(backend, registry, options);
    runtime->Random().Seed(7);
    runtime->Prefs().SetInt("firstTime", 1);
    runtime->LoadScreenSet(1);
    ASSERT_EQ(runtime->Error(), "");
    Frames(3);  // the menu shows and the opening book loads
    ASSERT_FALSE(Chess_Usercontrol::clsChessEngine::isFirstTime);
    game = runtime->Find("Game")->Get<PlayGameController>();
    ASSERT_TRUE(game);
    game->SetHost(&host);
  }
  void TearDown() override {
    runtime.reset();
    std::filesystem::remove_all(data);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->RunFrame(1.0f / 60, {});
  }
  // A touch down and up on the centre of an object, as a finger would.
  void Tap(const std::string& name) {
    platform::ScreenObject* o = runtime->Find(name);
    ASSERT_TRUE(o) << name;
    const platform::Vec2 c = runtime->CentreOf(*o);
    platform::InputFrame down, up;
    down.touches.push_back({0, platform::TouchPhase::Began, c.x, c.y});
    up.touches.push_back({0, platform::TouchPhase::Ended, c.x, c.y});
    runtime->RunFrame(1.0f / 60, down);
    runtime->RunFrame(1.0f / 60, up);
  }
  // A touch down on one square, moving, and up on another.
  void Drag(const std::string& from, const std::string& to) {
    const platform::Vec2 a = runtime->CentreOf(*runtime->Find(from)), b = runtime->CentreOf(*runtime->Find(to));
    platform::InputFrame down, move, up;
    down.touches.push_back({0, platform::TouchPhase::Began, a.x, a.y});
    move.touches.push_back({0, platform::TouchPhase::Moved, (a.x + b.x) / 2, (a.y + b.y) / 2});
    up.touches.push_back({0, platform::TouchPhase::Ended, b.x, b.y});
    runtime->RunFrame(1.0f / 60, down);
    runtime->RunFrame(1.0f / 60, move);
    runtime->RunFrame(1.0f / 60, up);
  }
  void Move(const std::string& from, const std::string& to) {
    Tap(from);
    Tap(to);
  }
  // Runs frames until the computer's turn is over.
  void FinishComputerTurn() {
    for (int i = 0; i < 600 && game->isThinking; ++i) Frames(1);
    ASSERT_FALSE(game->isThinking);
  }
  // Runs frames until the popup of an ended match is up (its last move
  // lands and stays in view a moment first), five seconds at most.
  void WaitForPopup() {
    for (int i = 0; i < 300 && !host.popupShown; ++i) Frames(1);
  }
  // A match set up for the host's mode, with the colour choice given.
  void StartMatch(GameMode mode, bool mineWhite = false) {
    host.mode = mode;
    host.popupShown = false;  // the popup of an earlier match is gone
    runtime->Prefs().SetInt("CHESS_COLOR", mineWhite ? 1 : 0);
    game->ShowScreen();
  }
  // A case of a table of ends starts afresh: its level (puzzles only, side 1
  // drawn white) and no popup or advert counted from the case before.
  void StartCaseMatch(GameMode mode, const std::string& level) {
    host.levels = {level};
    host.popups.clear();
    host.interstitials = 0;
    StartMatch(mode, mode == GameMode::Puzzle);
  }
  // Plays the player's move `from`-`to` with the book answering `reply` (in
  // the book's form, "e3e1") to the position it leaves.
  void MoveWithBookReply(const std::string& from, const std::string& to, const std::string& reply) {
    const auto book = Chess_Usercontrol::clsChessEngine::lineText;
    Chess_Usercontrol::clsChessEngine::lineText = std::vector<std::string>{BookLine(from, to, reply)};
    Move(from, to);
    FinishComputerTurn();
    Chess_Usercontrol::clsChessEngine::lineText = book;
  }
  // From the start of a one-player match in which the player, drawn white,
  // moves first, the player mates the computer in three (its weakening
  // replies come from the book): 1. d4 c6 2. h3 b5 3. Qa5#, as the board is
  // named for white; `seconds` of game time before each move.
  void MateTheComputer(double seconds = 0) {
    const std::pair<const char*, const char*> moves[] = {{"d7", "d5"}, {"h7", "h6"}};
    const char* replies[] = {"c2c3", "b2b4"};
    for (int i = 0; i < 2; ++i) {
      Frames(static_cast<int>(seconds * 60));
      MoveWithBookReply(moves[i].first, moves[i].second, replies[i]);
    }
    Frames(static_cast<int>(seconds * 60));
    Move("e8", "a4");
    ASSERT_EQ(game->Result().how, "Checkmate") << game->MoveList->text;
  }
  // Plays the moves in turn, the book answering the last with `reply` (in
  // its form, "e3e1") when one is given.
  void PlayMoves(const std::vector<std::pair<std::string, std::string>>& moves, const char* reply = nullptr) {
    for (std::size_t i = 0; i < moves.size(); ++i) {
      if (i + 1 == moves.size() && reply)
        MoveWithBookReply(moves[i].first, moves[i].second, reply);
      else
        Move(moves[i].first, moves[i].second);
    }
  }
  // A button whose press would do nothing: drawn dimmed, and inert.
  void ExpectDimmedAndInert(const char* name) const {
    const platform::ScreenObject& button = *runtime->Find(name);
    EXPECT_FALSE(button.button->interactable) << name;
    EXPECT_EQ(button.picture->color.a, game->DimmedOpacity) << name;
  }
  // The one line of a book that answers `reply` to the position the move
  // `from`-`to` leaves.
  std::string BookLine(const std::string& from, const std::string& to, const std::string& reply) const {
    Chess_Usercontrol::ControllerFields after = *game;
    const Chess_Usercontrol::BoardPoint a(from[0] - 'a' + 1, from[1] - '0'), b(to[0] - 'a' + 1, to[1] - '0');
    after._BoardState.at(b) = after._BoardState.at(a);
    after._BoardState.at(a) = 0;
    after.isWhite = Chess_Usercontrol::White;
    std::string line = Chess_Usercontrol::clsFEN::GetFENWithoutMoveNumber(after);
    // The draw may fall on one of the line's own four fields: rarely, with this many copies.
    for (int i = 0; i < 2000; ++i) line += " " + reply;
    return line;
  }
  CellBase& Square(const std::string& name) { return *runtime->Find(name)->Get<CellBase>(); }
  // The code the board array holds for a square named like "e4".
  int Code(const std::string& name) { return game->_BoardState.at(name[0] - 'a' + 1, name[1] - '0'); }
  std::string PieceShown(const std::string& name) {
    const platform::ScreenObject* piece = runtime->Find(name)->Find("Piece");
    return piece->picture->color.a > 0 ? piece->picture->picture.name : "";
  }

  // Frames wait for the workers, as in the headless driver; a test of the
  // window's timing sets this false before SetUp.
  bool waitForBackgroundWork = true;
  std::filesystem::path data;
  platform::testing::FakeBackend backend;
  platform::Registry registry;
  std::unique_ptr<platform::Runtime> runtime;
  PlayGameController* game = nullptr;
  FakeHost host;
};

}  // namespace game::testing
