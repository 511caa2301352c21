#include "app/input_lines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace app {

namespace {
// How often the reader looks up from a silent input to see whether it is
// asked to stop.
constexpr int kStopCheckMs = 100;
}  // namespace

InputLines::InputLines(int fd, std::function<void()> wake)
    : fd_(fd), wake_(std::move(wake)), reader_([this] { Read(); }) {}

InputLines::~InputLines() {
  stop_ = true;
  reader_.join();
}

void InputLines::Read() {
  char chunk[4096];
  while (!stop_) {
    pollfd ready{fd_, POLLIN, 0};
    const int polled = poll(&ready, 1, kStopCheckMs);
    if (polled == 0 || (polled < 0 && errno == EINTR)) continue;
    const ssize_t n = polled < 0 ? -1 : read(fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    {
      std::lock_guard lock(mutex_);
      if (n > 0)
        pending_.append(chunk, static_cast<std::size_t>(n));
      else
        ended_ = true;  // the end of the input, or an error reading it
    }
    wake_();
    if (n <= 0) return;
  }
}

InputLines::Poll InputLines::Next(std::string& line) {
  std::lock_guard lock(mutex_);
  if (const std::size_t eol = pending_.find('\n'); eol != std::string::npos) {
    line = pending_.substr(0, eol);
    pending_.erase(0, eol + 1);
    return Poll::Line;
  }
  if (!ended_) return Poll::Waiting;
  if (pending_.empty()) return Poll::Ended;
  line = std::exchange(pending_, {});  // a last line without its line break
  return Poll::Line;
}

}  // namespace app
