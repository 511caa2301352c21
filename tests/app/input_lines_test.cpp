// The lines of a script piped into the window, read on their own thread:
// handed out whole and in order, the last one even without its line break,
// with a wake for the window when they come.
#include "app/input_lines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace app {
namespace {

TEST(InputLinesTest, LinesComeWholeAndInOrderAndTheEndIsSeen) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  std::mutex mutex;
  std::condition_variable woken;
  int wakes = 0;
  InputLines lines(pipeEnds[0], [&] {
    std::lock_guard lock(mutex);
    ++wakes;
    woken.notify_all();
  });
  std::string line;
  EXPECT_EQ(lines.Next(line), InputLines::Poll::Waiting);

  // Half a line is not a line yet.
  ASSERT_EQ(write(pipeEnds[1], "press ", 6), 6);
  {
    std::unique_lock lock(mutex);
    woken.wait(lock, [&] { return wakes >= 1; });
  }
  EXPECT_EQ(lines.Next(line), InputLines::Poll::Waiting);

  const std::string rest = "Plus\nframes 2\nquit";
  ASSERT_EQ(write(pipeEnds[1], rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
  close(pipeEnds[1]);
  // Read as a frame loop does: ask, and wait for a wake while nothing is there.
  std::vector<std::string> got;
  for (;;) {
    int seen;
    {
      std::lock_guard lock(mutex);
      seen = wakes;
    }
    const InputLines::Poll poll = lines.Next(line);
    if (poll == InputLines::Poll::Ended) break;
    if (poll == InputLines::Poll::Line) {
      got.push_back(line);
      continue;
    }
    std::unique_lock lock(mutex);
    woken.wait(lock, [&] { return wakes != seen; });
  }
  EXPECT_EQ(got, (std::vector<std::string>{"press Plus", "frames 2", "quit"}));
  close(pipeEnds[0]);
}

}  // namespace
}  // namespace app
