/*
 * Collects the boards on which the game must judge a player's move, and times that judgement.
 * LadderChecks reads each record and has AddLine play out the winning line twice, once from the
 * puzzle board and once after the computer's opening move. TimeChecks then runs the resulting list
 * one check at a time and reduces the durations to medians and the slowest case.
 */
#include "tools/content/puzzle_checks.h"

#include <algorithm>
#include <chrono>

#include "engine/puzzle_play.h"
#include "tools/content/level_record.h"

namespace chess_content {

using namespace Chess_Usercontrol;

namespace {

MateMove MateMoveOf(const clsMove& m) {
  return {static_cast<std::int8_t>(m.CurPos.X()), static_cast<std::int8_t>(m.CurPos.Y()),
          static_cast<std::int8_t>(m.NewPos.X()), static_cast<std::int8_t>(m.NewPos.Y()), m.PromoteTo};
}

// The player to move on `board`: every turn of the winning line, the
// computer answering as it does in the game.
void AddLine(int level, BoardState board, std::vector<PuzzleCheck>& checks) {
  // `left` counts the player's moves to mate, this one included. A board without a mate should
  // give no turns, as the loop needs a count above 0.
  for (int left = PuzzleMovesToMate(board); left > 0; --left) {
    // Records all legal moves, wrong ones included, before the line goes on with the hinted one.
    for (const MateMove& m : LegalMoves(board, Black)) checks.push_back({level, Apply(board, m), left});
    const std::optional<MateMove> key = PuzzleHint(board, left);
    if (!key) return;
    board = Apply(board, *key);
    // No answer left for the computer, by mate or stalemate, ends the line.
    if (LegalMoves(board, White).empty()) return;
    // The player's move has just been made, so one fewer remains for the reply to hold out
    // against.
    const MoveChoice reply = ChoosePuzzleReply(board, {}, left - 1, {});
    if (!reply.Move) return;
    board = Apply(board, MateMoveOf(*reply.Move));
  }
}

}  // namespace

std::vector<PuzzleCheck> LadderChecks(const std::vector<std::string>& records) {
  std::vector<PuzzleCheck> checks;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const RecordReading r = ReadLevelRecord(records[i]);
    if (!r.problem.empty()) continue;
    // The index in the input is kept, so skipped records don't shift the level numbers of later
    // ones.
    const int level = static_cast<int>(i);
    AddLine(level, r.board, checks);
    const MoveChoice opening = ChoosePuzzleReply(r.board, {}, MaxPuzzleMoves, {});
    if (opening.Move) AddLine(level, Apply(r.board, MateMoveOf(*opening.Move)), checks);
  }
  return checks;
}

namespace {

double Median(std::vector<double>& values) {
  if (values.empty()) return 0;
  // Reorders the caller's vector, enough to put the middle element in place. With an even count it
  // takes the upper middle: of four values, the third smallest.
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

}  // namespace

CheckTimes TimeChecks(const std::vector<PuzzleCheck>& checks) {
  CheckTimes times;
  std::vector<double> all, searched;
  all.reserve(checks.size());
  for (const PuzzleCheck& c : checks) {
    const auto start = std::chrono::steady_clock::now();
    // The verdict is dropped because just the time counts here.
    JudgePuzzleMove(c.after, c.movesLeft);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    all.push_back(s);
    if (c.movesLeft >= 2) searched.push_back(s);
    // The comparison is strict, so the first of equally slow checks is kept; with no checks the
    // slowest level stays -1.
    if (s > times.slowestSeconds) {
      times.slowestSeconds = s;
      times.slowestLevel = c.level;
    }
  }
  times.checks = all.size();
  times.searched = searched.size();
  times.medianSeconds = Median(all);
  times.searchedMedianSeconds = Median(searched);
  return times;
}

}  // namespace chess_content
