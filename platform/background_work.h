#pragma once
// Work handed to worker threads while frames go on, owned by the Runtime
// (Rt().Work()). Jobs run on a small pool of threads; nothing they touch
// may be touched by the main thread meanwhile, except through their own
// locks or atomics.
//
//   Rt().Work().Post([&search] { search.Run(); });       // fire and forget
//   Rt().Work().Run(this,                                  // a result back
//       [board] { return Solve(board); },                  // on a worker
//       [this](Answer a) { Show(a); });                    // on the main thread
//
// Run's delivery happens on the main thread in the deferred phase of a
// frame after the one in which the work finished, and is dropped when its
// owner is cancelled (its object destroyed). A job must not throw; Run's
// work may: the exception is rethrown on the main thread at delivery.
//
// The headless driver makes each frame wait for every posted job
// (RuntimeOptions::waitForBackgroundWork), so that a script's game time
// does not depend on how fast the machine thinks; in the window nothing
// waits.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class BackgroundWork {
 public:
  // The threads start with the first job, or when Start is called: what
  // runs before (the page's first picture) pays nothing for them.
  explicit BackgroundWork(int threads = 2);
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;
  // Waits for the jobs already posted, then stops the threads.
  ~BackgroundWork();

  void Start();
  void Post(std::function<void()> job);
  // No job queued or running.
  bool Idle() const;
  void WaitIdle();
  // A result finished and waiting for delivery.
  bool HasDeliveries() const;

  template <class Work, class Deliver>
  void Run(const void* owner, Work work, Deliver deliver) {
    using R = std::invoke_result_t<Work&>;
    struct Slot {
      std::optional<R> value;
      std::exception_ptr failure;
    };
    auto slot = std::make_shared<Slot>();
    const std::uint64_t id = ++lastDelivery_;
    deliveries_.emplace(id, Delivery{owner, [slot, deliver = std::move(deliver)]() mutable {
                                       if (slot->failure) std::rethrow_exception(slot->failure);
                                       deliver(std::move(*slot->value));
                                     }});
    Post([this, id, slot, work = std::move(work)]() mutable {
      try {
        slot->value.emplace(work());
      } catch (...) {
        slot->failure = std::current_exception();
      }
      Finished(id);
    });
  }
  // Drops the undelivered results of `owner` (its work still runs out).
  void CancelOwner(const void* owner);

  // --- driven by the runtime, on the main thread ---
  // Delivers the results that had finished when the last frame ended.
  void DeliverFinished();
  // At the end of a frame: what has finished by now is delivered next frame.
  void EndFrame();
  void CancelAll();

 private:
  struct Delivery {
    const void* owner;
    std::function<void()> deliver;
  };

  void Finished(std::uint64_t id);
  void Serve();

  const int threadCount_;
  std::once_flag started_;
  std::vector<std::thread> threads_;  // made once, by Start (or the first Post)
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // a job was posted, or the pool stops
  std::condition_variable idle_;  // the last job ended
  std::deque<std::function<void()>> queue_;  // guarded by mutex_
  int busy_ = 0;                             // jobs queued or running; guarded
  bool stopping_ = false;                    // guarded
  std::vector<std::uint64_t> finished_;      // guarded

  // Main thread only.
  std::vector<std::uint64_t> due_;  // finished before the last frame ended
  std::uint64_t lastDelivery_ = 0;
  std::map<std::uint64_t, Delivery> deliveries_;
};

}  // namespace platform
