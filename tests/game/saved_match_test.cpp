// The kept match as text: what is written reads back whole, and anything
// else is refused rather than half read.
#include <gtest/gtest.h>

#include "game/saved_match.h"

namespace game {
namespace {

using namespace Chess_Usercontrol;

// The match the tests below write out and then edit as text. They search for pieces of it such as
// "time 75" or "piece 1 4 0 7 0", so a value changed here must be changed there too.
SavedMatch Sample() {
  SavedMatch m;
  m.mode = GameMode::Puzzle;
  m.difficulty = GameDifficulty::Hard;
  m.mineWhite = true;
  m.level = 41;
  m.toMove = White;
  m.time = 75;
  m.takebacks = 2;
  m.hinted = true;
  m.wrongTurn = 0;
  m.random = "1 2 3";
  ChessBase king;
  king.IsWhite = White;
  king.Type = ChessPieceType::King;
  king.Position = BoardPoint(3, 0);
  ChessBase rook = king;
  rook.IsWhite = Black;
  rook.Type = ChessPieceType::Rook;
  rook.Position = BoardPoint(0, 7);
  m.pieces = {{king, true}, {rook, false}};
  // The fourth value is an index into the pieces: 1 is the rook, off the board since it was taken
  // on (0, 7), and -1 means nothing was taken.
  m.turns = {{true, BoardPoint(1, 2), BoardPoint(0, 7), 1, ChessPieceType::Pawn}, {false, {}, {}, -1, ChessPieceType::Pawn}};
  m.positions = {"8/8/8/8/8/8/8/4K3/", "8/8/8/8/8/8/8/3K4/"};
  return m;
}

TEST(SavedMatch, WhatIsWrittenReadsBackWhole) {
  const SavedMatch m = Sample();
  SavedMatch back;
  std::string error;
  ASSERT_TRUE(ReadSavedMatch(WriteSavedMatch(m), back, error)) << error;
  // Comparing the two texts covers whatever the writer puts out, but a field it left out would go
  // unnoticed; the checks below look at the values themselves.
  EXPECT_EQ(WriteSavedMatch(back), WriteSavedMatch(m));
  EXPECT_EQ(back.level, 41);
  EXPECT_EQ(back.pieces.at(1).onBoard, false);
  EXPECT_EQ(back.turns.at(0).captured, 1);
  EXPECT_EQ(back.positions.size(), 2u);
  EXPECT_EQ(back.takebacks, 2);
  EXPECT_TRUE(back.hinted);
  EXPECT_EQ(back.wrongTurn, 0);
}

TEST(SavedMatch, AMatchKeptBeforeTakebacksWereCountedHasNone) {
  std::string text = WriteSavedMatch(Sample());
  // The newline erased is the one before the field, so no blank line stays behind. Were the field
  // missing, erase would throw on npos.
  text.erase(text.find("\ntakebacks 2"), std::string("\ntakebacks 2").size());
  SavedMatch back;
  std::string error;
  ASSERT_TRUE(ReadSavedMatch(text, back, error)) << error;
  EXPECT_EQ(back.takebacks, 0);
}

TEST(SavedMatch, APuzzleKeptBeforeItsHelpWasKeptHadNone) {
  std::string text = WriteSavedMatch(Sample());
  for (const std::string line : {"\nhinted 1", "\nwrong 0"}) text.erase(text.find(line), line.size());
  SavedMatch back;
  std::string error;
  ASSERT_TRUE(ReadSavedMatch(text, back, error)) << error;
  EXPECT_FALSE(back.hinted);
  // Turns count from 0, so "none" has to be -1.
  EXPECT_EQ(back.wrongTurn, -1);
}

TEST(SavedMatch, AnythingButAWholeMatchIsRefused) {
  const std::string good = WriteSavedMatch(Sample());
  // Each call edits a fresh copy, at the first match only; text that isn't found makes replace
  // throw, so no case can pass on an unchanged match.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // With two turns, "wrong 2" is the first index past the end. The two-pieces case moves the rook
  // to the king's square (3, 0) and also turns its last number, the on-board flag, to 1.
  const std::pair<std::string, std::string> cases[] = {
      {"", "empty"},
      {good.substr(0, good.size() / 2), "cut short"},
      {replaced("mode 2", "mode 7"), "mode out of range"},
      {replaced("time 75", "time 75\ntime 80"), "a field twice"},
      {replaced("takebacks 2", "takebacks -1"), "takebacks out of range"},
      {replaced("time 75", "clock 75"), "an unknown field"},
      {replaced("hinted 1", "hinted 2"), "a hint neither shown nor not"},
      {replaced("wrong 0", "wrong 2"), "a wrong move past the turns"},
      {replaced("wrong 0", "wrong 1"), "a wrong move of side 2's, who opened second"},
      {replaced("wrong 0", "wrong -2"), "a wrong move before the first turn"},
      {replaced("\nrandom 1 2 3", ""), "no random state"},
      {replaced("piece 1 4 0 7 0", "piece 1 4 3 0 1"), "two pieces on a square"},
      {replaced("turn 1 1 2 0 7 1 1", "turn 1 1 2 0 7 5 1"), "a capture of no piece"},
      {replaced("chess match 1", "chess match 2"), "another version"},
  };
  for (const auto& [text, what] : cases) {
    SavedMatch m;
    // Fresh for each case, so an earlier message can't satisfy the check that a refusal gives its
    // reason.
    std::string error;
    EXPECT_FALSE(ReadSavedMatch(text, m, error)) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
}

}  // namespace
}  // namespace game
