#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "rules/chess_rules.h"

#include "rules/fen.h"
#include "rules/board_sets.h"
#include "rules/bit_move_generation.h"
#include "rules/perft.h"
#include "tests/rules/test_boards.h"

namespace Chess_Usercontrol {
namespace {

struct PerftCase {
  const char* placement;
  ChessSide side;
  int depth;
  std::uint64_t nodes;
};

// Standard chess counts for positions and depths where neither castling nor
// en passant can occur, so the game's rules must reach the same numbers.
TEST(Perft, AgreesWithStandardCounts) {
  const PerftCase cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", White, 1, 20},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", White, 2, 400},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", White, 3, 8902},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", White, 4, 197281},
      {"8/PPP4k/8/8/8/8/4Kppp/8", White, 4, 89363},   // promotions for both sides
      {"8/PPP4k/8/8/8/8/4Kppp/8", Black, 4, 78777},
      {"n1n5/PPPk4/8/8/8/8/4Kppp/5N1N", Black, 4, 182838},  // promotions with captures
      {"4k3/4r3/8/8/8/8/4R3/4K3", White, 5, 136414},  // rooks pinned on the file
      {"3k4/3q4/8/8/8/8/3Q4/3K4", Black, 4, 17853},
      {"8/8/8/8/k2Pp2Q/8/8/3K4", Black, 1, 6},        // the pawn is pinned on the rank
      {"4k3/8/8/8/8/8/3q4/4K3", White, 1, 2},         // in check: take the queen or go to f1
      {"4k3/8/8/8/8/8/8/4K2R", White, 4, 6786},
      {"8/3k4/8/2pPp3/8/8/8/4K3", White, 5, 18390},
      {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8", White, 2, 191},
      {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1", White, 2, 258},
      {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R", White, 3, 59922},
      {"7k/5Q2/6K1/8/8/8/8/8", Black, 1, 0},          // stalemate
  };
  for (const PerftCase& c : cases)
    EXPECT_EQ(Perft(testing::Board(c.placement), c.side, c.depth), c.nodes) << c.placement << " depth " << c.depth;
}

TEST(Perft, StartingPositionAtDepthFiveLacksOnlyTheEnPassantCaptures) {
  // 4,865,609 in standard chess, 258 of them en-passant captures.
  EXPECT_EQ(Perft(testing::Board("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR"), White, 5), 4865609u - 258u);
}

// The count by its definition: every legal move of the rules' filter played
// on a copy, promotions as queen, rook, bishop and knight.
std::uint64_t ListCount(const BoardState& b, ChessSide side, int depth, BoardPoint enPassant = {}) {
  if (depth == 0) return 1;
  std::uint64_t n = 0;
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 8; ++x) {
      const std::int32_t v = b.at(x, y);
      if (v <= 0 || SideOf(v) != side) continue;
      int promotion = 0;
      const auto type = static_cast<ChessPieceType>(TypeOf(v));
      for (const BoardPoint& t : clsChessRules::FindAllLegalMove(b, {x, y}, type, enPassant)) {
        BoardState c = b;
        clsChessRules::TryMove(c, clsMove({x, y}, t));
        if (TypeOf(v) == 1 && t.Y() == (side == White ? 8 : 1)) {
          constexpr ChessPieceType order[4] = {ChessPieceType::Queen, ChessPieceType::Rook, ChessPieceType::Bishop,
                                               ChessPieceType::Knight};
          c.at(t) = PieceCode(order[promotion++ % 4], side);
        }
        n += ListCount(c, Opponent(side), depth - 1, enPassant);
      }
    }
  return n;
}

// Positions along seeded random games (checks, pins, captures, promotions)
// and random boards of two kings and pieces.
std::vector<std::pair<BoardState, ChessSide>> RandomPositions() {
  std::mt19937 random(15);
  std::vector<std::pair<BoardState, ChessSide>> positions;
  for (int game = 0; game < 8; ++game) {
    BoardState b = testing::Board("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    ChessSide side = White;
    for (int ply = 0; ply < 80; ++ply) {
      std::vector<clsMove> moves;
      for (int y = 1; y <= 8; ++y)
        for (int x = 1; x <= 8; ++x) {
          const std::int32_t v = b.at(x, y);
          if (v <= 0 || SideOf(v) != side) continue;
          for (const BoardPoint& t : clsChessRules::FindAllLegalMove(b, {x, y}, static_cast<ChessPieceType>(TypeOf(v))))
            moves.emplace_back(BoardPoint(x, y), t);
        }
      if (moves.empty()) break;
      if (ply % 7 == 3) positions.emplace_back(b, side);
      const clsMove m = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];
      const std::int32_t v = b.at(m.CurPos);
      clsChessRules::TryMove(b, m);
      if (TypeOf(v) == 1 && (m.NewPos.Y() == 1 || m.NewPos.Y() == 8)) b.at(m.NewPos) = PieceCode(ChessPieceType::Queen, side);
      side = Opponent(side);
    }
  }
  // Pieces dropped at random beside the two kings: pins and checks of every
  // kind, pawns on every rank, and sides not to move left in check.
  for (int n = 0; n < 60; ++n) {
    BoardState b = testing::EmptyBoard();
    std::vector<int> squares(64);
    for (int k = 0; k < 64; ++k) squares[k] = k;
    std::shuffle(squares.begin(), squares.end(), random);
    const int pieces = 2 + n % 12;
    for (int k = 0; k < pieces; ++k) {
      const int kind = k < 2 ? 6 : std::uniform_int_distribution<int>(1, 5)(random);
      const int side = k < 2 ? 1 + k : std::uniform_int_distribution<int>(1, 2)(random);
      b.at(squares[k] % 8 + 1, squares[k] / 8 + 1) = kind * 10 + side;
    }
    positions.emplace_back(b, n % 2 ? White : Black);
  }
  return positions;
}

// Those positions, odd boards that take the general count, and an
// en-passant target offered by the match: the counts are those of
// the definition.
TEST(Perft, CountsAreThoseOfTheLegalMoveLists) {
  std::vector<std::pair<BoardState, ChessSide>> positions = RandomPositions();
  positions.emplace_back(testing::Board("k6k/8/8/8/3Q4/8/8/4K3"), Black);  // two kings
  positions.emplace_back(testing::Board("8/8/8/8/3q4/8/3PP3/3R4"), White);  // no king
  for (const auto& [board, side] : positions)
    EXPECT_EQ(Perft(board, side, 3), ListCount(board, side, 3)) << clsFEN::GetPiecePlacementString(board);

  const BoardState ep = testing::Board("4k3/8/8/2PpP3/8/8/8/4K3");
  EXPECT_EQ(Perft(ep, White, 3, BoardPoint(4, 6)), ListCount(ep, White, 3, BoardPoint(4, 6)));
}

// One move asked about alone is legal exactly when the sets of the whole
// position list its target.
TEST(MoveSets, OneMoveTestedAloneAgreesWithTheLegalTargets) {
  int asked = 0;
  for (const auto& position : RandomPositions()) {
    // Named, not bound: a lambda below uses them, which clang 14 refuses for bindings.
    const BoardState& board = position.first;
    const ChessSide side = position.second;
    if (!BoardSets::Represents(board)) continue;
    const BoardSets b = BoardSets::From(board);
    if (AttackersOf(b, b.King(Opponent(side)), b.Occupied(), side) != 0) continue;
    const MoveLimits limits = LimitsOf(b, side);
    bits::ForEachSquare(b.sides[side], [&](int from) {
      const int type = b.TypeAt(from);
      const bits::Bitboard targets = LegalTargets(b, limits, type, from);
      for (int to = 0; to < 64; ++to, ++asked)
        EXPECT_EQ(IsLegalMove(b, side, type, from, to), (targets & bits::Bit(to)) != 0)
            << clsFEN::GetPiecePlacementString(board) << " from " << from << " to " << to;
    });
  }
  EXPECT_GT(asked, 10000);
}

TEST(Perft, DivideSplitsByRootMoveInBoardOrder) {
  const std::vector<PerftLine> lines = Divide(testing::Board("8/P7/8/8/8/8/8/k6K"), White, 1);
  std::vector<std::string> moves;
  for (const PerftLine& l : lines) moves.push_back(l.move);
  EXPECT_EQ(moves, (std::vector<std::string>{"H1G1", "H1H2", "H1G2", "A7A8=Q", "A7A8=R", "A7A8=B", "A7A8=N"}));
  EXPECT_EQ(Perft(testing::Board("8/P7/8/8/8/8/8/k6K"), White, 0), 1u);
}

}  // namespace
}  // namespace Chess_Usercontrol
