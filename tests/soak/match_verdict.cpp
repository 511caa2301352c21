/*
 * Judges how a match stands after a move, working from plain arrays of piece letters. JudgeMove
 * looks for repeated positions first, then weighs the material, and then turns the board into a
 * BoardState so that the reference rules can search for a reply. LegalTargets goes the same way
 * through StateOf and Legal and gives back square indices. Nothing is kept between calls, so the
 * caller passes the whole history of the match each time.
 */
#include "match_verdict.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "tests/reference/reference_rules.h"

namespace soak {

namespace {

using namespace Chess_Usercontrol;

// The order must follow the values of ChessPieceType from 1 up, because a letter's offset plus one
// is cast to that type: 'p' gives 1 and 'k' gives 6.
constexpr char kLetters[] = "pbnrqk";

// Side 1's pieces in lower case, side 2's in upper case.
BoardState StateOf(const Position& pieces) {
  BoardState state;
  state.WriteFrame();
  for (int i = 0; i < kSquares; ++i) {
    const char p = pieces[static_cast<std::size_t>(i)];
    const char* kind = p == '.' ? nullptr : std::strchr(kLetters, std::tolower(static_cast<unsigned char>(p)));
    // The state counts files and ranks from 1, so index 33 (e2) becomes (5, 2).
    if (kind)
      state.at(i / 8 + 1, i % 8 + 1) = PieceCode(static_cast<ChessPieceType>(kind - kLetters + 1),
                                                 std::isupper(static_cast<unsigned char>(p)) ? White : Black);
  }
  return state;
}

reference::Points Legal(const BoardState& state, const Position& pieces, int square) {
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(pieces[static_cast<std::size_t>(square)])));
  // strchr would match the terminator for a zero letter, so zero is ruled out first; '.' is not in
  // the list and ends with no moves.
  const char* kind = letter ? std::strchr(kLetters, letter) : nullptr;
  if (!kind) return {};
  return reference::FindAllLegalMove(state, BoardPoint(square / 8 + 1, square % 8 + 1),
                                     static_cast<ChessPieceType>(kind - kLetters + 1));
}

// No pawn, rook or queen; at most one knight a side and never beside a
// bishop of its side; every bishop on squares of one colour.
bool TooLittleToMate(const Position& pieces) {
  int knights[2] = {0, 0};
  bool bishops[2] = {false, false}, colours[2] = {false, false};
  for (int i = 0; i < kSquares; ++i) {
    const char p = pieces[static_cast<std::size_t>(i)];
    const int side = std::isupper(static_cast<unsigned char>(p)) ? 1 : 0;
    switch (std::tolower(static_cast<unsigned char>(p))) {
      case 'p':
      case 'r':
      case 'q': return false;
      case 'n': ++knights[side]; break;
      case 'b':
        bishops[side] = true;
        // File plus rank gives the square's colour by parity: a1 is 0 + 0, even, and b1 is 1 + 0,
        // odd.
        colours[(i / 8 + i % 8) % 2] = true;
        break;
      default: break;
    }
  }
  for (int side = 0; side < 2; ++side)
    if (knights[side] > 1 || (knights[side] == 1 && bishops[side])) return false;
  return !(colours[0] && colours[1]);
}

// Each ply from the end back while no piece left the board and every pawn
// stood where it stood.
int QuietPlies(const std::vector<Position>& positions) {
  const auto pieces = [](const Position& p) {
    return std::count_if(p.begin(), p.end(), [](char c) { return c != '.'; });
  };
  // Both cases are kept apart, and a promotion shows as a pawn gone from its square, so it ends
  // the quiet run too.
  const auto pawn = [](char c) { return c == 'p' || c == 'P' ? c : '.'; };
  int quiet = 0;
  // Five positions hold four plies, so i runs from 4 down to 1; with one position or none the loop
  // is skipped and the count is 0.
  for (std::size_t i = positions.size(); i-- > 1; ++quiet) {
    const Position &before = positions[i - 1], &after = positions[i];
    if (pieces(before) != pieces(after)) break;
    bool samePawns = true;
    for (int s = 0; s < kSquares; ++s)
      samePawns = samePawns && pawn(before[static_cast<std::size_t>(s)]) == pawn(after[static_cast<std::size_t>(s)]);
    if (!samePawns) break;
  }
  return quiet;
}

}  // namespace

std::set<int> LegalTargets(const Position& pieces, int square) {
  std::set<int> targets;
  for (const BoardPoint& t : Legal(StateOf(pieces), pieces, square))
    targets.insert((t.X() - 1) * 8 + t.Y() - 1);
  return targets;
}

MatchEnd JudgeMove(const Position& board, const std::vector<Position>& positions, char mover) {
  for (const Position& p : positions)
    if (std::count(positions.begin(), positions.end(), p) >= 3) return MatchEnd::Repetition;
  if (TooLittleToMate(board)) return MatchEnd::Material;
  const BoardState state = StateOf(board);
  const char other = mover == 'w' ? 'b' : 'w';
  // One legal reply settles that this is neither mate nor stalemate, and the fifty-move count
  // matters just in that case: a mate given on the hundredth quiet ply is still a checkmate.
  for (int i = 0; i < kSquares; ++i)
    if (IsSide(board[static_cast<std::size_t>(i)], other) && !Legal(state, board, i).empty())
      return QuietPlies(positions) >= 100 ? MatchEnd::FiftyMoves : MatchEnd::None;
  return reference::IsChecked(state, other == 'w' ? White : Black) ? MatchEnd::Checkmate : MatchEnd::Stalemate;
}

}  // namespace soak
