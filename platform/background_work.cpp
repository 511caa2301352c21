/*
 * Runs jobs from a shared queue on worker threads and hands results back to the main thread by id.
 * EndFrame moves finished ids from finished_ to due_, and the next DeliverFinished calls their
 * callbacks. mutex_ guards what the workers share; due_ and deliveries_ belong to the main thread.
 */
#include "platform/background_work.h"

namespace platform {

BackgroundWork::BackgroundWork(int threads) : threadCount_(threads) {}

BackgroundWork::~BackgroundWork() {
  WaitIdle();
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void BackgroundWork::Serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // An empty queue here means the pool is stopping; jobs still queued are run before a worker
    // leaves.
    if (queue_.empty()) return;
    std::function<void()> job = std::move(queue_.front());
    queue_.pop_front();
    // Unlocked while the job runs, as it may call Finished or Post, which take the same mutex.
    lock.unlock();
    job();
    job = nullptr;  // its captures go before the job counts as done
    lock.lock();
    if (--busy_ == 0) idle_.notify_all();
  }
}

void BackgroundWork::Start() {
  std::call_once(started_, [this] {
    for (int i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { Serve(); });
  });
}

void BackgroundWork::Post(std::function<void()> job) {
  Start();
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
    ++busy_;
  }
  wake_.notify_one();
}

bool BackgroundWork::Idle() const {
  const std::lock_guard lock(mutex_);
  return busy_ == 0;
}

// A job must not call this: it is counted in busy_ itself and would wait forever.
void BackgroundWork::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return busy_ == 0; });
}

bool BackgroundWork::HasDeliveries() const {
  const std::lock_guard lock(mutex_);
  return !finished_.empty() || !due_.empty();
}

void BackgroundWork::EndFrame() {
  const std::lock_guard lock(mutex_);
  due_.insert(due_.end(), finished_.begin(), finished_.end());
  finished_.clear();
}

void BackgroundWork::Finished(std::uint64_t id) {
  const std::lock_guard lock(mutex_);
  finished_.push_back(id);
}

void BackgroundWork::DeliverFinished() {
  std::vector<std::uint64_t> done;
  done.swap(due_);
  for (size_t i = 0; i < done.size(); ++i) {
    auto it = deliveries_.find(done[i]);
    if (it == deliveries_.end()) continue;  // its owner was cancelled
    // Taken out of the map before the call, so the callback may itself call Run or CancelOwner.
    std::function<void()> deliver = std::move(it->second.deliver);
    deliveries_.erase(it);
    // Of ids 4, 5 and 6, if 5 throws, 6 returns to the front of due_ and 5 is not tried again.
    try {
      deliver();
    } catch (...) {
      // The rest wait for the next frame.
      due_.insert(due_.begin(), done.begin() + static_cast<std::ptrdiff_t>(i) + 1, done.end());
      throw;
    }
  }
}

// The ids stay listed; DeliverFinished skips those without an entry.
void BackgroundWork::CancelOwner(const void* owner) {
  std::erase_if(deliveries_, [owner](const auto& entry) { return entry.second.owner == owner; });
}

void BackgroundWork::CancelAll() {
  deliveries_.clear();
  due_.clear();
}

}  // namespace platform
