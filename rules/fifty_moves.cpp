#include "rules/fifty_moves.h"

#include <utility>

namespace Chess_Usercontrol {

namespace {

// What a capture or a pawn's move changes: the number of pieces, and each
// square's pawn (of either side) or its absence, in placement order.
struct Progress {
  int pieces = 0;
  std::string pawns;

  bool operator==(const Progress&) const = default;
};

Progress ProgressOf(const std::string& placement) {
  Progress p;
  for (char c : placement) {
    if (c >= '1' && c <= '8') {
      p.pawns.append(static_cast<std::size_t>(c - '0'), '.');
    } else if (c != '/') {
      ++p.pieces;
      p.pawns += c == 'p' || c == 'P' ? c : '.';
    }
  }
  return p;
}

}  // namespace

int PliesSinceCaptureOrPawnMove(const std::vector<std::string>& history) {
  if (history.empty()) return 0;
  int plies = 0;
  Progress later = ProgressOf(history.back());
  for (auto it = history.rbegin() + 1; it != history.rend(); ++it, ++plies) {
    Progress earlier = ProgressOf(*it);
    if (!(earlier == later)) break;
    later = std::move(earlier);
  }
  return plies;
}

}  // namespace Chess_Usercontrol
