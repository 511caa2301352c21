// Level records as the game reads them, and the standard set-ups it holds.
#include <gtest/gtest.h>

#include "game/level_record.h"

namespace game {
namespace {

using namespace Chess_Usercontrol;

// Fields run side, column, row, type: "1-3-7-5" is side 1 at (3, 7) with type 5. Both spellings
// must give two pieces, so a final ";" adds no empty entry.
TEST(LevelRecord, ReadsPiecesInRecordOrderWithOrWithoutTheLastSeparator) {
  for (const char* text : {"0-3-0-5;1-3-7-5;", "0-3-0-5;1-3-7-5"}) {
    const ReadRecord r = ReadLevelRecord(text);
    ASSERT_EQ(r.pieces.size(), 2u) << text;
    EXPECT_TRUE(r.unreadable.empty());
    EXPECT_EQ(r.pieces[0].Code(), 62);
    EXPECT_EQ(r.pieces[0].Position, BoardPoint(3, 0));
    EXPECT_EQ(r.pieces[1].Code(), 61);
    EXPECT_EQ(r.pieces[1].Position, BoardPoint(3, 7));
  }
}

// The side field is matched as text, not as a number: "00" equals zero yet gives Black, and so
// does the non-numeric "x".
TEST(LevelRecord, OnlySideZeroIsTheComputersSide) {
  const std::pair<const char*, ChessSide> cases[] = {{"0-0-0-0", White}, {"1-0-0-0", Black}, {"2-0-0-0", Black},
                                                     {"x-0-0-0", Black}, {"00-0-0-0", Black}};
  for (const auto& [text, side] : cases) EXPECT_EQ(ReadLevelRecord(text).pieces.at(0).IsWhite, side) << text;
}

TEST(LevelRecord, UnreadableEntriesAreListedAndLeftOut) {
  // Column 8 is off the 0 to 7 board, "a" is no number and type 6 is out of range. The empty entry
  // between ";;" is skipped without being listed, and a fifth field is ignored.
  const ReadRecord r = ReadLevelRecord("0-3-0-5;1-3-7;1-8-0-0;1-a-1-0;1-1-1-6;;1-2-2-2-extra;");
  ASSERT_EQ(r.pieces.size(), 2u);
  EXPECT_EQ(r.pieces[1].Type, ChessPieceType::Knight);
  EXPECT_EQ(r.unreadable, (std::vector<std::string>{"1-3-7", "1-8-0-0", "1-a-1-0", "1-1-1-6"}));
}

TEST(LevelRecord, ASquareNamedAgainIsRefusedAndTheFirstPieceStays) {
  const struct {
    const char* record;
    std::size_t pieces;
    std::vector<std::string> doubled;
  } cases[] = {
      {"0-3-0-5;1-3-0-4;1-3-7-5;", 2, {"1-3-0-4"}},                     // a queen onto the white king
      {"0-3-0-5;1-3-7-5;0-3-0-5;0-3-0-5;", 2, {"0-3-0-5", "0-3-0-5"}},  // the same entry three times
      {"0-3-0-5;1-3-7-5;1-3-7-5-extra;", 2, {"1-3-7-5-extra"}},
      {"0-3-0-5;1-3-7-5;0-3-1-0;", 3, {}},  // the same column on another row
      {"0-3-9-5;0-3-0-5;1-3-7-5;", 2, {}},  // an unreadable entry holds no square
  };
  for (const auto& c : cases) {
    const ReadRecord r = ReadLevelRecord(c.record);
    EXPECT_EQ(r.pieces.size(), c.pieces) << c.record;
    EXPECT_EQ(r.doubled, c.doubled) << c.record;
  }
  // The counts above can't tell which piece survived; code 62 shows it is the king read first, not
  // the later queen.
  const ReadRecord first = ReadLevelRecord("0-3-0-5;1-3-0-4;");
  ASSERT_EQ(first.pieces.size(), 1u);
  EXPECT_EQ(first.pieces[0].Code(), 62);
}

// Each side's queen stands on her own colour as drawn: side 2 is drawn
// white unless side 1 is.
TEST(StandardSetup, QueensOnTheirOwnColourForEitherColourChoice) {
  for (bool sideOneWhite : {false, true}) {
    const ReadRecord r = ReadLevelRecord(StandardSetupRecord(sideOneWhite));
    ASSERT_EQ(r.pieces.size(), 32u);
    EXPECT_TRUE(r.unreadable.empty());
    int queens = 0;
    for (const ChessBase& p : r.pieces) {
      if (p.Type != ChessPieceType::Queen) continue;
      ++queens;
      const BoardPoint square = ScreenToBoard(p.Position.X(), p.Position.Y());
      // An even sum is dark, as at (0, 0), so parity must be taken after ScreenToBoard.
      const bool darkSquare = (square.X() + square.Y()) % 2 == 0;
      // With sideOneWhite false, a Black piece gives true == false, so it is drawn black; with
      // true it is drawn white.
      const bool drawnWhite = (p.IsWhite == Black) == sideOneWhite;
      EXPECT_EQ(darkSquare, !drawnWhite) << "side " << p.IsWhite << " white choice " << sideOneWhite;
    }
    // Without this count, a set-up with no queens would pass the loop unchecked.
    EXPECT_EQ(queens, 2);
  }
}

}  // namespace
}  // namespace game
