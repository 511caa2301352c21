#pragma once
// The vocabulary every part of the game speaks: squares, sides, piece kinds
// and the verdicts of the rules.

#include <cmath>
#include <cstdint>

namespace Chess_Usercontrol {

// Turns a coordinate into an array index by truncation toward zero. Values
// that no int can hold become -1, which every board access rejects.
constexpr int Truncate(float v) {
  return (v > -2147483520.0f && v < 2147483520.0f) ? static_cast<int>(v) : -1;
}

// A square's coordinates. In the rules x is the file (1 = a) and y the rank;
// (0, 0) means no square. On screen the same pair holds a column and a row.
struct BoardPoint {
  float x = 0;
  float y = 0;

  constexpr BoardPoint() = default;
  constexpr BoardPoint(float px, float py) : x(px), y(py) {}
  constexpr BoardPoint(int px, int py) : x(static_cast<float>(px)), y(static_cast<float>(py)) {}

  constexpr int X() const { return Truncate(x); }
  constexpr int Y() const { return Truncate(y); }
  constexpr bool IsNone() const { return x == 0 && y == 0; }
  friend constexpr bool operator==(BoardPoint a, BoardPoint b) { return a.x == b.x && a.y == b.y; }
};

enum ChessSide : std::int32_t { Black = 1, White = 2 };

enum class ChessPieceType : std::int32_t { Pawn = 1, Bishop = 2, Knight = 3, Rook = 4, Queen = 5, King = 6, Null = 7 };

enum class GameStatus : std::int32_t { NowPlaying = 0, BlackWin = 1, WhiteWin = 2, Draw = 3, Pause = 4 };

enum class GameDifficulty : std::int32_t { Easy = 1, Normal = 2, Hard = 3 };

constexpr bool IsSquare(int x, int y) { return x >= 1 && x <= 8 && y >= 1 && y <= 8; }

constexpr ChessSide Opponent(ChessSide side) { return side == Black ? White : Black; }

// PieceCode = type * 10 + side, so 11 is a Black pawn and 62 the White king.
constexpr std::int32_t PieceCode(ChessPieceType type, std::int32_t side) {
  return static_cast<std::int32_t>(type) * 10 + side;
}
constexpr std::int32_t KingCode(std::int32_t side) { return 60 + side; }

// Remainder with the sign of the dividend, as the rules define it: a frame
// cell (-1) has side -1 and an empty square side 0.
constexpr std::int32_t SideOf(std::int32_t code) { return code % 10; }
constexpr std::int32_t TypeOf(std::int32_t code) { return code / 10; }

}  // namespace Chess_Usercontrol
