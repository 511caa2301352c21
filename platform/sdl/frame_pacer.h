#pragma once
// Holds the window to a steady frame rate: each frame ends on a fixed
// deadline; a frame that ran late starts a new schedule instead of
// rushing the next ones to catch up. A frame allowed to idle instead waits
// up to that long, or until an event (input, the window) arrives.

#include <cstdint>

namespace platform::sdl {

class FramePacer {
 public:
  explicit FramePacer(double framesPerSecond);

  // Waits for the end of the current frame; returns its length in seconds.
  // With `idleSeconds` above one period, the frame is an idle one.
  double EndFrame(double idleSeconds = 0);

  // Figures of the frames after the first; idle frames are counted apart
  // and left out of the slowest and the late.
  std::uint64_t Frames() const { return frames_; }
  std::uint64_t IdleFrames() const { return idle_; }
  double SlowestFrame() const { return slowest_; }
  // Frames that took more than one and a half periods: visible stutter.
  std::uint64_t LateFrames() const { return late_; }
  double Elapsed() const;  // from the end of the first frame to the end of the last

 private:
  std::uint64_t frequency_;
  std::uint64_t period_;
  std::uint64_t start_;
  std::uint64_t frameStart_;
  std::uint64_t deadline_;
  std::uint64_t frames_ = 0;
  std::uint64_t late_ = 0;
  std::uint64_t idle_ = 0;
  bool warmedUp_ = false;
  double slowest_ = 0;
};

}  // namespace platform::sdl
