#pragma once
// The lines of a script piped into the game's window: a thread reads the
// standard input as lines arrive, so the window goes on drawing and
// answering the player between them, and wakes it for each one.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/script/script_runner.h"

namespace app {

class InputLines final : public platform::script::LineFeed {
 public:
  // `wake` is called from the reading thread after each line and at the end.
  InputLines(int fd, std::function<void()> wake);
  ~InputLines() override;

  Poll Next(std::string& line) override;

 private:
  void Read();

  int fd_;
  std::function<void()> wake_;
  std::mutex mutex_;
  std::string pending_;  // read, not yet handed out
  bool ended_ = false;
  std::atomic<bool> stop_{false};
  std::thread reader_;  // last: it starts once the fields above are ready
};

}  // namespace app
