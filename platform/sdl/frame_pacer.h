#pragma once
// Holds the window to a steady frame rate: each frame ends on a fixed
// deadline; a frame that ran late starts a new schedule instead of
// rushing the next ones to catch up.

#include <cstdint>

namespace platform::sdl {

class FramePacer {
 public:
  explicit FramePacer(double framesPerSecond);

  // Waits for the end of the current frame; returns its length in seconds.
  double EndFrame();

  // Figures of the frames after the first.
  std::uint64_t Frames() const { return frames_; }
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
  bool warmedUp_ = false;
  double slowest_ = 0;
};

}  // namespace platform::sdl
