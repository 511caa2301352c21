/*
 * Reads level records into boards and writes a board back as a record, checking single squares, a
 * round trip and malformed texts, for which a non-empty problem string is the refusal.
 */
#include "tools/content/level_record.h"

#include <gtest/gtest.h>

#include "tests/content/board_text.h"

namespace {

using namespace Chess_Usercontrol;
using namespace chess_content;

TEST(LevelRecord, ReadsKingsWhereTheGamePutsThem) {
  // An entry holds side, column, row and kind. Columns count down, so 3 gives x = 8 - 3 = 5; row 0
  // gives y = 1.
  const RecordReading r = ReadLevelRecord("0-3-0-5;1-3-7-5;");
  ASSERT_EQ(r.problem, "");
  EXPECT_EQ(r.board.at(5, 1), 62);
  EXPECT_EQ(r.board.at(5, 8), 61);
  EXPECT_EQ(r.board.at(0, 0), -1);
}

TEST(LevelRecord, WritesWhatItReads) {
  const BoardState board = content_test::Board("8/5p2/5kp1/7p/7P/5K2/r3r3/8");
  const std::string record = WriteLevelRecord(board);
  const RecordReading r = ReadLevelRecord(record);
  ASSERT_EQ(r.problem, "");
  EXPECT_EQ(r.board, board);
}

TEST(LevelRecord, RefusesWhatTheGameCannotSetUp) {
  for (const char* bad : {"", "0-3-0-5;1-3-7-5", "0-3-0-5;;1-3-7-5;", "0-3-0;", "0-3-0-5-1;", "2-3-0-5;",
                          "0-8-0-5;", "0-3-8-5;", "0-3-0-6;", "0-x-0-5;", "0-3-0-5;1-3-0-4;", "0-03-0-5;",
                          "0--3-0-5;", "0-3-0-5;\r"}) {
    EXPECT_NE(ReadLevelRecord(bad).problem, "") << "'" << bad << "'";
  }
}

}  // namespace
