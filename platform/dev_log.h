#pragma once
// The developer log: each line goes to stderr (unless quiet) and is appended
// to a file (when one is set). Recent lines are kept for tests and tools.

#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class DevLog {
 public:
  DevLog() = default;
  DevLog(const DevLog&) = delete;
  DevLog& operator=(const DevLog&) = delete;
  ~DevLog();

  // Appends to `path` from now on; false (and a line on stderr) if it cannot
  // be opened. A file above kRotateBytes is first renamed to PATH.old.
  bool SetFile(const std::filesystem::path& path);
  void SetQuiet(bool quiet) { quiet_ = quiet; }

  void Line(std::string_view text);

  // The last lines written, oldest first (at most kKeep).
  const std::deque<std::string>& Recent() const { return recent_; }
  static constexpr size_t kKeep = 256;
  static constexpr uintmax_t kRotateBytes = 1 << 20;

 private:
  std::FILE* file_ = nullptr;
  bool quiet_ = false;
  std::deque<std::string> recent_;
};

}  // namespace platform
