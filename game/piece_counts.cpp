/*
 * Both counts come from one scan of the board by kind; the losses are then corrected for
 * promotions, which the board alone cannot tell from captures.
 */
#include "game/piece_counts.h"

#include <algorithm>

namespace game {

using namespace Chess_Usercontrol;

namespace {

constexpr KindCounts kFullSet{8, 2, 2, 2, 1};
constexpr KindCounts kValue{1, 3, 3, 5, 9};

KindCounts OnBoard(const BoardState& board, ChessSide side) {
  KindCounts counts{};
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y) {
      const std::int32_t code = board.at(x, y);
      const std::int32_t kind = TypeOf(code);
      // Kind 1 lands in slot 0; empty squares and kings fall outside the test.
      if (code > 0 && SideOf(code) == side && kind >= 1 && kind <= 5) ++counts[static_cast<std::size_t>(kind - 1)];
    }
  return counts;
}

}  // namespace

KindCounts MissingPieces(const BoardState& board, ChessSide side, const KindCounts& promotedInto) {
  const KindCounts on = OnBoard(board, side);
  KindCounts missing{};
  int promotions = 0;
  for (std::size_t k = 1; k < missing.size(); ++k) {
    // One promotion with one queen left gives 1 - 1 + 1 = 1 queen lost.
    missing[k] = std::max(kFullSet[k] - on[k] + promotedInto[k], 0);
    promotions += promotedInto[k];
  }
  // Six pawns left after one promotion: 8 - 6 - 1 = 1 taken.
  missing[0] = std::max(kFullSet[0] - on[0] - promotions, 0);
  return missing;
}

int Material(const BoardState& board, ChessSide side) {
  const KindCounts on = OnBoard(board, side);
  int total = 0;
  for (std::size_t k = 0; k < on.size(); ++k) total += on[k] * kValue[k];
  return total;
}

}  // namespace game
