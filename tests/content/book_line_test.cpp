#include "tools/content/book_line.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace chess_content;

const std::string Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/ b KQkq -";
const std::string Promotion = "8/4P3/8/8/8/k7/8/K7/ w - -";

TEST(BookLine, ReadsAnEntryAsTheGameWritesIt) {
  const BookLineReading r = ReadBookLine(Start + " e2e4 e2e4 d2d4 g1f3");
  ASSERT_EQ(r.problem, "");
  EXPECT_EQ(r.line.key, Start);
  EXPECT_EQ(r.line.replies.size(), 4u);
  EXPECT_EQ(WriteBookLine(r.line), Start + " e2e4 e2e4 d2d4 g1f3");
  EXPECT_EQ(ReadBookLine(Promotion + " e7e8=q").problem, "");
}

TEST(BookLine, RefusesWhatTheGameWouldPlayWrongly) {
  for (const std::string& bad : std::vector<std::string>{
           Start,                                                          // no reply
           Start + " e7e5",                                                // a move of side 1
           Start + " e2e5",                                                // not a legal move
           Start + " e1g1",                                                // castling
           Start + " e2",                                                  // not a move text
           Start + "  e2e4",                                               // an empty field
           Start + " e2e4 ",                                               // a space at the end
           "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - e2e4",    // no final "/"
           "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/ b qkQK - e2e4",   // castling letters out of order
           "rnbqkbnr/pppppppp/44/8/8/8/PPPPPPPP/RNBQKBNR/ b KQkq - e2e4",  // not how the game writes a rank
           "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/ x KQkq - e2e4",   // no side letter
           "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/ b KQkq - e2e4",            // seven ranks
           Promotion + " e7e8=n",  // the computer would take a queen
           Promotion + " e7e8q",   // reads as no promotion
       }) {
    EXPECT_NE(ReadBookLine(bad).problem, "") << "'" << bad << "'";
  }
}

TEST(BookLine, RefusesAPlacementThatReadsAsAMove) {
  // "b1b1k3..." would be drawn as the move b1-b1.
  EXPECT_NE(ReadBookLine("b1b1k3/8/8/8/8/8/8/K7/ w - - a1a2").problem, "");
}

}  // namespace
