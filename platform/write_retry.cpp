/*
 * Tracks the pauses of a failing store: each failure sets the next try and doubles the pause, and
 * a success ends the wait.
 */
#include "platform/write_retry.h"

#include <algorithm>

#include "platform/dev_log.h"

namespace platform {

void WriteRetry::Failed(double now, WriteFault fault, const std::string& error, DevLog* log) {
  if (fault == WriteFault::None) fault = WriteFault::Other;
  const unsigned bit = 1u << static_cast<unsigned>(fault);
  if (log && !(logged_ & bit))
    log->Line(store_ + ": " + error + "; kept in memory and tried again in 1 s, then less and less often (at most a minute apart)");
  logged_ |= bit;
  if (fault_ == WriteFault::None) pause_ = kFirstPause;
  fault_ = fault;
  // Uses the pause before doubling it: failures at 0, 1 and 3 s set the next tries at 1, 3 and 7
  // s.
  next_ = now + pause_;
  pause_ = std::min(pause_ * 2, kLongestPause);
}

void WriteRetry::Written(DevLog* log) {
  if (fault_ != WriteFault::None && log) log->Line(store_ + ": written again");
  fault_ = WriteFault::None;
  pause_ = kFirstPause;
}

}  // namespace platform
