#pragma once
// How a store tries again a write that failed: not at every frame but after
// a pause that starts at one second and doubles up to a minute, so that a
// full or read-only disk is not written at 60 frames a second. Going to the
// background or quitting tries at once (the caller's forced flush). The
// developer log hears of each kind of fault once, and again when the store
// is written after failing.

#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform {

class DevLog;

class WriteRetry {
 public:
  static constexpr double kFirstPause = 1;
  static constexpr double kLongestPause = 60;

  explicit WriteRetry(std::string store) : store_(std::move(store)) {}

  // Whether a write should be tried at `now` (seconds of the runtime's
  // unscaled clock): always, unless the last one failed less than the pause ago.
  bool Due(double now) const { return fault_ == WriteFault::None || now >= next_; }
  void Failed(double now, WriteFault fault, const std::string& error, DevLog* log);
  void Written(DevLog* log);
  // The fault of the last write; None once one succeeds.
  WriteFault Fault() const { return fault_; }

 private:
  std::string store_;
  WriteFault fault_ = WriteFault::None;
  double next_ = 0;
  double pause_ = kFirstPause;
  unsigned logged_ = 0;  // a bit per kind of fault already in the log
};

}  // namespace platform
