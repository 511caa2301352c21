#pragma once
// Files of the data folder that hold what the player must not lose (the
// match in play): written at once, and when a write fails (a full disk, a
// read-only folder) the content is kept in memory, read back from there and
// written again after a growing pause (write_retry.h), or at once when the
// program goes to the background or quits. A removal waits the same way.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data_folder.h"
#include "platform/write_retry.h"

namespace platform {

class DevLog;

class KeptFiles {
 public:
  KeptFiles(const DataFolder& folder, DevLog& log) : folder_(folder), log_(log) {}
  KeptFiles(const KeptFiles&) = delete;
  KeptFiles& operator=(const KeptFiles&) = delete;

  // Replaces the file's content, or removes the file; `now` is the
  // runtime's unscaled clock.
  void Write(std::string_view name, std::string content, double now);
  void Remove(std::string_view name, double now);
  // The content as the program last gave it: what waits to be written, or
  // the file's. False with a message when there is none.
  bool Read(std::string_view name, std::string& content, std::string& error) const;
  bool Exists(std::string_view name) const;

  // Tries what waits when its pause is over; Flush tries it now. True when
  // nothing waits.
  bool FlushWhenDue(double now);
  bool Flush(double now);
  WriteFault Fault() const { return retry_.Fault(); }

 private:
  const DataFolder& folder_;
  DevLog& log_;
  WriteRetry retry_{"data folder"};
  // Name to the content waiting, nullopt for a removal waiting.
  std::map<std::string, std::optional<std::string>, std::less<>> waiting_;
};

}  // namespace platform
