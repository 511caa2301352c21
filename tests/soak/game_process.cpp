/*
 * Runs one game as a child process, with pipes on its standard input and output and its messages
 * sent to a file in the given folder. Steps go in one per line, and replies come back through a
 * buffer that is cut into lines. When either pipe fails, the child is waited for and a Failure
 * tells how it ended. Once the child has been waited for, pid_ is -1, so the destructor can follow
 * Quit or a failure without waiting twice.
 */
#include "game_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files.h"

extern char** environ;

namespace soak {

namespace {

constexpr std::size_t kRecentSteps = 12;

// The -1 makes a second Close do nothing; otherwise it could close a descriptor another thread has
// since been given the same number for.
void Close(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

GameProcess::GameProcess(const std::string& chess, const std::filesystem::path& dir, unsigned seed, Display display)
    : messages_(dir / "messages.txt") {
  int toGame[2], fromGame[2];
  if (pipe2(toGame, O_CLOEXEC) != 0) throw Failure(std::string("cannot make a pipe: ") + std::strerror(errno));
  if (pipe2(fromGame, O_CLOEXEC) != 0) {
    close(toGame[0]);
    close(toGame[1]);
    throw Failure(std::string("cannot make a pipe: ") + std::strerror(errno));
  }
  // Close-on-exec: a game started meanwhile by another thread must not hold
  // this game's pipes open.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies made by dup2 do not carry close-on-exec, so the game keeps 0 and 1 while the
  // original pipe ends close.
  posix_spawn_file_actions_adddup2(&actions, toGame[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromGame[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, messages_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string dataDir = dir.string(), seedText = std::to_string(seed);
  std::vector<std::string> args = {chess, "--script", "-", "--data-dir", dataDir, "--seed", seedText};
  if (display == Display::Headless) args.insert(args.begin() + 1, "--headless");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&pid_, chess.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held the write end of the game's output, ReadLine would never see that
  // output end.
  close(toGame[0]);
  close(fromGame[1]);
  in_ = toGame[1];
  out_ = fromGame[0];
  // posix_spawn returns its error instead of setting errno. The destructor does not run when a
  // constructor throws, so the pipes are closed here.
  if (spawned != 0) {
    pid_ = -1;
    Close(in_);
    Close(out_);
    throw Failure("cannot start " + chess + ": " + std::strerror(spawned));
  }
}

GameProcess::~GameProcess() {
  // Closing comes before Wait: a game still reading steps then meets the end of its input instead
  // of both sides waiting on each other.
  Close(in_);
  Close(out_);
  if (pid_ > 0) Wait();
}

void GameProcess::Step(const std::string& line) {
  recent_.push_back(line);
  if (recent_.size() > kRecentSteps) recent_.erase(recent_.begin());
  const std::string text = line + "\n";
  std::size_t done = 0;
  while (done < text.size()) {
    // A write may take only part of the line. With SIGPIPE ignored, a game that is gone shows up
    // here as an error.
    const ssize_t n = write(in_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Ended("the game stopped reading its steps");
    done += static_cast<std::size_t>(n);
  }
}

std::string GameProcess::ReadLine() {
  for (;;) {
    // One read can bring part of a line or several: from "a\nb" this returns "a" and keeps "b"
    // until its newline comes.
    if (const std::size_t eol = buffer_.find('\n'); eol != std::string::npos) {
      std::string line = buffer_.substr(0, eol);
      buffer_.erase(0, eol + 1);
      return line;
    }
    char chunk[65536];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Ended("the game's output ended");
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

bool GameProcess::Quit(std::string& why) {
  Step("quit");
  Close(in_);
  why = Wait();
  return why == "exit code 0";
}

void GameProcess::Ended(const std::string& what) {
  Close(in_);
  throw Failure(what + " (" + Wait() + ")");
}

std::string GameProcess::Wait() {
  if (pid_ <= 0) return "already ended";
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "ended";
}

std::string GameProcess::Recent() const {
  std::string text;
  for (const std::string& line : recent_) text += "    " + line + "\n";
  return text;
}

std::string GameProcess::Messages() const {
  std::string text, error;
  if (!platform::ReadWholeFile(messages_.string(), text, error)) return error;
  return text;
}

}  // namespace soak
