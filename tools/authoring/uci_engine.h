#pragma once
// A UCI chess engine (the authoring tools use Debian's stockfish) driven over
// a pair of pipes. The engine is started directly, without a shell. Its
// answers are made reproducible by clearing its state before every search,
// running one search thread and bounding each search by nodes, not time.

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace authoring {

struct EngineLine {
  bool mate = false;  // score is a mate distance in moves (negative: the side to move is mated)
  int score = 0;      // centipawns, or moves to mate
  std::string move;   // first move of the line, UCI text (e2e4, e7e8q)
  std::vector<std::string> line;  // the whole line as the engine gave it, `move` first
};

class UciEngine {
 public:
  // `program` is looked up in PATH when it holds no "/". Throws
  // std::runtime_error when the engine cannot be started or does not answer.
  explicit UciEngine(const std::string& program);
  ~UciEngine();
  UciEngine(const UciEngine&) = delete;
  UciEngine& operator=(const UciEngine&) = delete;

  // The best `lines` lines for the side to move of a standard FEN, best
  // first, each scored from the point of view of the side to move.
  std::vector<EngineLine> Analyse(const std::string& fen, int lines, std::uint64_t nodes);

 private:
  void Send(const std::string& line);
  std::string ReadLine();
  void WaitFor(const std::string& answer);

  pid_t pid_ = -1;
  int toEngine_ = -1;
  int fromEngine_ = -1;
  std::string buffer_;
};

}  // namespace authoring
