/*
 * Runs one move choice at a time and hands its result to the polling thread through fields guarded
 * by a mutex. Each start first discards the previous choice, then either fills the result at once
 * or gives a job to the runner, which stores its outcome through Finish. Poll takes that outcome,
 * waits for the job to end and clears the processing flag. A cancelled search ends without storing
 * anything.
 */
#include "engine/background_move_chooser.h"

#include "engine/chess_engine.h"
#include "engine/search.h"

namespace Chess_Usercontrol {

BackgroundMoveChooser::BackgroundMoveChooser(JobRunner runner) : runner_(std::move(runner)) {
  if (!runner_) runner_ = [this](std::function<void()> job) { worker_ = std::thread(std::move(job)); };
}

BackgroundMoveChooser::~BackgroundMoveChooser() { Discard(); }

void BackgroundMoveChooser::StopWorker() {
  cancel_ = true;
  {
    // Waiting on searching_ covers jobs on a supplied runner, which leave no thread here to join.
    // The cancel flag is lowered only after the job has ended; earlier, the search could miss it.
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return !searching_; });
  }
  if (worker_.joinable()) worker_.join();
  cancel_ = false;
}

void BackgroundMoveChooser::Discard() {
  StopWorker();
  {
    // Cleared after the stop, since a job may still deliver its result just before it notices the
    // cancel flag.
    const std::lock_guard lock(mutex_);
    ready_ = false;
    result_ = MoveChoice();
    failure_ = nullptr;
  }
  // isProcessing is shared by the whole class, so a chooser with nothing pending leaves it alone.
  if (pending_) clsChessEngine::isProcessing = false;
  pending_ = false;
}

void BackgroundMoveChooser::Begin() {
  Discard();
  clsChessEngine::isProcessing = true;
  pending_ = true;
  ++ticket_;
}

void BackgroundMoveChooser::Finish(MoveChoice choice, std::exception_ptr failure) {
  const std::lock_guard lock(mutex_);
  result_ = std::move(choice);
  failure_ = failure;
  ready_ = true;
}

std::uint64_t BackgroundMoveChooser::Start(const BoardState& board, std::vector<std::string> arrFEN, ChessSide eSide,
                                           GameDifficulty eDifficult, BoardPoint enPassant) {
  Begin();
  if (eDifficult == GameDifficulty::Easy) {
    try {
      Finish(ChooseMove(board, arrFEN, eSide, eDifficult, enPassant), nullptr);
    } catch (...) {
      Finish(MoveChoice(), std::current_exception());
    }
    return ticket_;
  }
  return Launch([board, history = std::move(arrFEN), eSide, eDifficult, enPassant](const std::atomic<bool>* cancel) {
    return ChooseMove(board, history, eSide, eDifficult, enPassant, cancel);
  });
}

std::uint64_t BackgroundMoveChooser::Start(Choose choose) {
  Begin();
  return Launch(std::move(choose));
}

std::uint64_t BackgroundMoveChooser::Launch(Choose choose) {
  {
    // Set before the runner is called: a quick job may end before runner_ returns, and setting it
    // afterwards would make the next StopWorker wait forever.
    const std::lock_guard lock(mutex_);
    searching_ = true;
  }
  try {
    runner_([this, choose = std::move(choose)] {
      try {
        Finish(choose(&cancel_), nullptr);
      } catch (const SearchCancelled&) {
        // Dropped by Discard or a newer Start: nothing to hand over.
      } catch (...) {
        Finish(MoveChoice(), std::current_exception());
      }
      // Notified under the lock: once Discard sees the end, this thread no
      // longer touches the chooser, which may then go.
      const std::lock_guard lock(mutex_);
      searching_ = false;
      ended_.notify_all();
    });
  } catch (...) {
    {
      const std::lock_guard lock(mutex_);
      searching_ = false;
    }
    pending_ = false;
    clsChessEngine::isProcessing = false;
    throw;
  }
  return ticket_;
}

std::optional<MoveChoice> BackgroundMoveChooser::Poll() {
  std::optional<MoveChoice> choice;
  std::exception_ptr failure;
  {
    const std::lock_guard lock(mutex_);
    if (!ready_) return std::nullopt;
    ready_ = false;
    failure = failure_;
    failure_ = nullptr;
    choice = std::move(result_);
  }
  // Called with the mutex released, because both StopWorker and the job's last step lock it.
  StopWorker();  // the search has delivered: this only waits for its last steps
  pending_ = false;
  clsChessEngine::isProcessing = false;
  if (failure) std::rethrow_exception(failure);
  return choice;
}

}  // namespace Chess_Usercontrol
