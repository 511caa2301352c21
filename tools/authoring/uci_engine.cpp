/*
 * Runs a child process with its standard input and output on two pipes and talks to it in lines of
 * UCI text. The constructor finishes the handshake before it returns, so a search can follow at
 * once. Commands go out through Send; answers come back through ReadLine, which keeps surplus
 * bytes in buffer_ for its next call. Reads block until the engine writes or closes its end.
 */
#include "tools/authoring/uci_engine.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstring>
#include <map>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace authoring {

namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("engine: " + what); }

}  // namespace

UciEngine::UciEngine(const std::string& program) {
  int in[2], out[2];
  // The dup2 copies on 0 and 1 do not inherit O_CLOEXEC, so they alone of these descriptors
  // survive into the engine.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) Fail(std::string("cannot make pipes: ") + std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const int rc = posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held out[1], a dead engine would never show as end of file in ReadLine.
  close(in[0]);
  close(out[1]);
  toEngine_ = in[1];
  fromEngine_ = out[0];
  if (rc != 0) {
    pid_ = -1;
    Fail("cannot start '" + program + "': " + std::strerror(rc));
  }
  // A dead engine must show as an error on write, not end the tool.
  std::signal(SIGPIPE, SIG_IGN);
  Send("uci");
  WaitFor("uciok");
  Send("setoption name Threads value 1");
  Send("setoption name Hash value 16");
  Send("isready");
  WaitFor("readyok");
}

UciEngine::~UciEngine() {
  if (toEngine_ >= 0) {
    const char quit[] = "quit\n";
    [[maybe_unused]] const ssize_t n = write(toEngine_, quit, sizeof quit - 1);
    close(toEngine_);
  }
  if (fromEngine_ >= 0) close(fromEngine_);
  // Waits for the engine to exit, so no zombie is left; "quit" and the closed pipe must come
  // first.
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

void UciEngine::Send(const std::string& line) {
  const std::string text = line + "\n";
  std::size_t done = 0;
  // write may accept only part of the text, so the loop resumes after the bytes already sent.
  while (done < text.size()) {
    const ssize_t n = write(toEngine_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("cannot write to the engine");
    done += static_cast<std::size_t>(n);
  }
}

std::string UciEngine::ReadLine() {
  for (;;) {
    // One read can bring several lines or a fragment: from "readyok\nbest" this returns "readyok"
    // and keeps "best".
    const std::size_t end = buffer_.find('\n');
    if (end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    char chunk[4096];
    const ssize_t n = read(fromEngine_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("the engine stopped answering");
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

void UciEngine::WaitFor(const std::string& answer) {
  // Lines before the answer are dropped, such as the id and option lines ahead of "uciok".
  while (ReadLine().rfind(answer, 0) != 0) {
  }
}

std::vector<EngineLine> UciEngine::Analyse(const std::string& fen, int lines, std::uint64_t nodes) {
  Send("ucinewgame");
  Send("setoption name MultiPV value " + std::to_string(lines));
  Send("isready");
  WaitFor("readyok");
  Send("position fen " + fen);
  Send("go nodes " + std::to_string(nodes));
  // The lines of one iteration, the deepest that reported them all: lines
  // of different iterations may repeat a move, and an iteration cut short by
  // the node bound reports only its first few.
  std::map<int, std::map<int, EngineLine>> byDepth;
  for (;;) {
    const std::string line = ReadLine();
    if (line.rfind("bestmove", 0) == 0) break;
    // The spaces around "pv" keep "multipv" from matching.
    if (line.rfind("info ", 0) != 0 || line.find(" pv ") == std::string::npos) continue;
    // A bound is not an exact score, so it must not replace one in byDepth.
    if (line.find(" lowerbound") != std::string::npos || line.find(" upperbound") != std::string::npos) continue;
    std::istringstream words(line);
    EngineLine e;
    int index = 1, depth = 0;
    for (std::string w; words >> w;) {
      if (w == "depth") {
        words >> depth;
      } else if (w == "multipv") {
        words >> index;
      } else if (w == "score") {
        std::string kind;
        words >> kind >> e.score;
        // "score cp 35" gives mate false and 35; "score mate -2" gives mate true and -2.
        e.mate = kind == "mate";
      } else if (w == "pv") {
        for (std::string m; words >> m;) e.line.push_back(m);
        if (!e.line.empty()) e.move = e.line.front();
        break;
      }
    }
    byDepth[depth][index] = e;
  }
  std::size_t most = 0;
  for (const auto& [depth, reported] : byDepth) most = std::max(most, reported.size());
  std::map<int, EngineLine> best;
  // Depths ascend, so the last match is the deepest: with 3 lines at depth 9, 3 at 10 and 1 at 11,
  // depth 10 wins. A position with fewer moves than `lines` still works, as `most` is what was
  // reported.
  for (const auto& [depth, reported] : byDepth)
    if (reported.size() == most) best = reported;
  std::vector<EngineLine> result;
  for (auto& [index, e] : best) result.push_back(e);
  return result;
}

}  // namespace authoring
