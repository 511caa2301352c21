#pragma once
// The persistent key-value store: whole numbers and texts by key.
//
// It lives in one text file. A change marks the store dirty; Flush writes
// it atomically, which the runtime does once at the end of every frame with
// changes, at once when the program goes to the background or quits, and
// the store itself when it goes; a write that fails is kept in memory and
// tried again after a growing pause (write_retry.h). Before a new version
// replaces the file, the previous good version is written to a backup
// beside it; a damaged or unreadable file is reported in the developer log
// and the backup is used instead. A key holds either a number
// or a text; reading it as the other kind gives the fallback.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/write_retry.h"

namespace platform {

class DevLog;

class Preferences {
 public:
  // Without Open the store is kept in memory only.
  Preferences() = default;
  Preferences(Preferences&& other) noexcept;
  Preferences& operator=(Preferences&&) = delete;
  ~Preferences() { Flush(); }

  // Reads `file` (or its backup) and writes every later change to it.
  void Open(const std::filesystem::path& file, DevLog& log);

  bool HasKey(std::string_view key) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  std::string GetText(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, int value);
  void SetText(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  // Writes the store if a change has not reached the file yet: Flush at
  // once (going to the background, quitting), FlushWhenDue unless a failed
  // write's pause is not over (write_retry.h; `now` is the runtime's
  // unscaled clock). True when the file is up to date.
  bool Flush();
  bool FlushWhenDue(double now);
  bool Dirty() const { return dirty_; }
  // The fault of the last write; None once the file is up to date.
  WriteFault Fault() const { return retry_.Fault(); }

  static std::filesystem::path BackupPathFor(const std::filesystem::path& file);

  // The file form, and reading it back; Parse fails on any damage.
  using Entries = std::map<std::string, std::variant<int, std::string>, std::less<>>;
  static std::string Serialize(const Entries& entries);
  static bool Parse(std::string_view text, Entries& entries, std::string& error);

 private:
  void Changed();

  Entries entries_;
  std::filesystem::path file_;
  DevLog* log_ = nullptr;
  std::string lastWritten_;  // the store as the file holds it now
  bool backupWritten_ = false;  // the backup holds lastWritten_: a retry does not write it again
  bool dirty_ = false;
  WriteRetry retry_{"preferences"};
  double now_ = 0;  // the clock at the last FlushWhenDue, for the pause after a forced failure
};

}  // namespace platform
