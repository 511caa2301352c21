// The class-wide state of the engine and its source of chance.

#include <random>

#include "engine/chess_engine.h"

namespace Chess_Usercontrol {

std::int32_t clsChessEngine::MaxDepth = 5;
ChessSide clsChessEngine::Myside = static_cast<ChessSide>(0);
ChessSide clsChessEngine::OppSide = static_cast<ChessSide>(0);
clsMove clsChessEngine::MyBestMove;
std::atomic<bool> clsChessEngine::isProcessing = false;
bool clsChessEngine::isFirstTime = true;
std::string clsChessEngine::textInBook;
std::optional<std::vector<std::string>> clsChessEngine::lineText;

namespace {
RandomSource& Source() {
  static RandomSource source = SeededRandom(std::random_device{}());
  return source;
}
}  // namespace

void clsChessEngine::SetRandomSource(RandomSource source) { Source() = std::move(source); }

// A source that answers outside 0 ... count - 1 is held to the range rather
// than trusted with an index.
std::int32_t clsChessEngine::DrawIndex(std::int32_t count) {
  const std::int32_t i = Source()(count);
  return std::clamp(i, 0, count - 1);
}

}  // namespace Chess_Usercontrol
