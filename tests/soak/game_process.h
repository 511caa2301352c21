#pragma once
// The game played through its headless driver from another program: the
// program is started with `--headless --script -` (or in its window, where
// it goes on between steps as for a player), each step is written to
// its standard input as one line and the lines it writes (`dump -`,
// `dump-text`) are read back from its standard output. Its messages go to a
// file, for a failure's report.

#include <sys/types.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace soak {

// What went wrong in a match, with what to look at.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class GameProcess {
 public:
  enum class Display { Headless, Window };
  // Starts `chess` on a fresh data folder `dir` with `--seed seed`.
  GameProcess(const std::string& chess, const std::filesystem::path& dir, unsigned seed,
              Display display = Display::Headless);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Writes one step; a game that has ended is a failure naming why.
  void Step(const std::string& line);
  // The next line of output; the end of the output is a failure.
  std::string ReadLine();
  // Ends the run with `quit` and waits for it; false with the reason when
  // it did not exit cleanly.
  bool Quit(std::string& why);

  pid_t Pid() const { return pid_; }

  // The latest steps written, oldest first, and the program's messages.
  std::string Recent() const;
  std::string Messages() const;

 private:
  [[noreturn]] void Ended(const std::string& what);
  // Waits for the program; its exit as text ("exit code 1", "signal 6").
  std::string Wait();

  std::filesystem::path messages_;
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffer_;
  std::vector<std::string> recent_;
};

}  // namespace soak
