#pragma once
// The computer's move chosen on a worker thread while the frame loop goes
// on drawing. Start on the main thread, Poll once per frame on the main
// thread; a new match calls Discard so that a search of the old one never
// delivers. One choice runs at a time, and clsChessEngine's class-wide
// search state belongs to it while it runs: the main thread reads the
// MoveChoice that Poll hands over instead.
//
// The search runs wherever the job runner given at construction puts it
// (a frame loop's worker pool, say); without one it gets a thread of its
// own.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/move_choice.h"
#include "rules/board_state.h"
#include "rules/types.h"

namespace Chess_Usercontrol {

// Runs a job on some other thread, soon; the job must run exactly once.
using JobRunner = std::function<void(std::function<void()>)>;

class BackgroundMoveChooser {
 public:
  explicit BackgroundMoveChooser(JobRunner runner = {});
  BackgroundMoveChooser(const BackgroundMoveChooser&) = delete;
  BackgroundMoveChooser& operator=(const BackgroundMoveChooser&) = delete;
  ~BackgroundMoveChooser();

  // Starts choosing a move for copies of the inputs, dropping any choice
  // still running or not yet collected. isProcessing is set from here until
  // Poll hands the choice over (or Discard drops it). `enPassant` is the
  // match's en-passant target, (0, 0) for none. Easy draws its move at once,
  // on this thread, since it needs no search; it is still collected by Poll.
  // Returns the ticket the choice will carry.
  std::uint64_t Start(const BoardState& board, std::vector<std::string> arrFEN, ChessSide eSide,
                      GameDifficulty eDifficult, BoardPoint enPassant = {});

  // A choice made another way (a puzzle's defence, say), with the same
  // hand-over: `choose` runs on the worker with the cancel flag, which it
  // passes on to its search.
  using Choose = std::function<MoveChoice(const std::atomic<bool>* cancel)>;
  std::uint64_t Start(Choose choose);

  // The finished choice of the latest Start, exactly once; nothing while it
  // runs or after it was collected. A failure of the choice (a board without
  // its frame) is rethrown here.
  std::optional<MoveChoice> Poll();

  // Drops the running or finished choice; its search is stopped and waited
  // for, which takes no longer than one node of the search.
  void Discard();

  // The ticket of the latest Start; 0 before the first.
  std::uint64_t Ticket() const { return ticket_; }

 private:
  void StopWorker();
  // Drops what came before and marks a new choice pending.
  void Begin();
  void Finish(MoveChoice choice, std::exception_ptr failure);
  std::uint64_t Launch(Choose choose);

  JobRunner runner_;
  std::uint64_t ticket_ = 0;
  std::thread worker_;  // the search's own thread, without a runner
  std::atomic<bool> cancel_{false};
  std::mutex mutex_;
  std::condition_variable ended_;  // the search job returned
  bool searching_ = false;  // guarded by mutex_: a search job has not returned yet
  bool ready_ = false;  // guarded by mutex_
  MoveChoice result_;   // guarded by mutex_
  std::exception_ptr failure_;  // guarded by mutex_
  bool pending_ = false;        // a choice was started and not yet handed over
};

}  // namespace Chess_Usercontrol
