#pragma once
// Step sequences are C++20 coroutines returning Sequence. Hand one to
// Timeline::Start: it runs at once up to its first wait, then resumes where
// the wait says:
//   co_await NextFrame{};        in the next frame, after the per-frame steps
//   co_await EndOfFrame{};       at the end of this frame (after every other step)
//   co_await WaitSeconds{0.5};   once 0.5 s of game time has passed (held while
//                                the time scale is 0)
// Stopping the sequences of an owner destroys them at their current wait.
// Write sequences as member or free functions: parameters are copied into
// the coroutine, but a coroutine lambda's captures die with the lambda.

#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

class Timeline;

class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    Timeline* timeline = nullptr;
    const void* owner = nullptr;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the caller (the timeline).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace platform
