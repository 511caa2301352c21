#pragma once
// The computer's move chosen on a worker thread while the frame loop goes
// on drawing. Start on the main thread, Poll once per frame on the main
// thread; a new match calls Discard so that a search of the old one never
// delivers. One choice runs at a time, and clsChessEngine's class-wide
// search state belongs to it while it runs: the main thread reads the
// MoveChoice that Poll hands over instead.

#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/move_choice.h"
#include "rules/board_state.h"
#include "rules/types.h"

namespace Chess_Usercontrol {

class BackgroundMoveChooser {
 public:
  BackgroundMoveChooser() = default;
  BackgroundMoveChooser(const BackgroundMoveChooser&) = delete;
  BackgroundMoveChooser& operator=(const BackgroundMoveChooser&) = delete;
  ~BackgroundMoveChooser();

  // Starts choosing a move for copies of the inputs, dropping any choice
  // still running or not yet collected. isProcessing is set from here until
  // Poll hands the choice over (or Discard drops it). The en-passant target
  // is read from the running match now. Easy draws its move at once, on
  // this thread, since it needs no search; it is still collected by Poll.
  // Returns the ticket the choice will carry.
  std::uint64_t Start(const BoardState& board, std::vector<std::string> arrFEN, ChessSide eSide,
                      GameDifficulty eDifficult);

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

  std::uint64_t ticket_ = 0;
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  std::mutex mutex_;
  bool ready_ = false;  // guarded by mutex_
  MoveChoice result_;   // guarded by mutex_
  std::exception_ptr failure_;  // guarded by mutex_
  bool pending_ = false;        // a choice was started and not yet handed over
};

}  // namespace Chess_Usercontrol
