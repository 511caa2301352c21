#pragma once
// What the engine tests share: boards from placement text and a fixture
// that gives every test the engine's class-wide state as it starts.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/chess_engine.h"
#include "rules/fen.h"

namespace engine_test {

using namespace Chess_Usercontrol;

inline BoardState Board(std::string_view placement) {
  BoardState b;
  clsFEN::SetPiecePlacement(b, placement);
  return b;
}

inline std::vector<std::string> HistoryOf(const BoardState& b) { return {clsFEN::GetPiecePlacementString(b)}; }

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  static void SetSides(ChessSide myside) {
    clsChessEngine::Myside = myside;
    clsChessEngine::OppSide = Opponent(myside);
  }

 private:
  static void Reset() {
    clsChessEngine::MaxDepth = 5;
    clsChessEngine::Myside = static_cast<ChessSide>(0);
    clsChessEngine::OppSide = static_cast<ChessSide>(0);
    clsChessEngine::MyBestMove = clsMove();
    clsChessEngine::isProcessing = false;
    clsChessEngine::isFirstTime = true;
    clsChessEngine::textInBook.clear();
    clsChessEngine::lineText.reset();
    clsChessEngine::SetRandomSource(SeededRandom(1));
  }
};

}  // namespace engine_test
