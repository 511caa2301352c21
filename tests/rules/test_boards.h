#pragma once
// Boards for the rules' tests, written as standard FEN placements, and
// the placement histories of moves played on a board (Played).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "rules/board_state.h"

namespace Chess_Usercontrol::testing {

// A framed board from a placement ("4k3/8/.../4K3"); upper case is White.
BoardState Board(std::string_view placement);

// An empty framed board.
BoardState EmptyBoard();

// Moves played on a board of letters, each position written as the game
// writes its placement history (runs of empty squares as digits, each rank
// ended by "/"), without any rule: a history of the moves as written.
class Played {
 public:
  // Rank 8 first, nine characters a rank: eight squares ('.' empty) and a
  // separator.
  explicit Played(const char* ranks);

  // "g1f3" moves whatever stands on g1; a fifth letter promotes ("a7a8Q").
  Played& Move(const std::string& move);

  // g1f3, g8f6, f3g1, f6g8, `times` over: both knights out and back.
  Played& Shuffle(int times);

  const std::vector<std::string>& History() const { return history_; }
  // The board as it stands now.
  BoardState Now() const;

 private:
  char& At(const std::string& square);
  std::string Placement() const;

  std::array<std::array<char, 8>, 8> squares_{};
  std::vector<std::string> history_;
};

}  // namespace Chess_Usercontrol::testing
