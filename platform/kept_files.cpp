/*
 * Keeps the newest state of each named file in waiting_ until the folder has it. Write and Remove
 * queue an entry and flush at once if retry_ says a try is due; Flush drains the map and reports
 * the outcome to retry_. Read and Exists ask the map first, so callers see a change before it
 * reaches the folder.
 */
#include "platform/kept_files.h"

#include <system_error>

#include "platform/dev_log.h"
#include "platform/files.h"

namespace platform {

void KeptFiles::Write(std::string_view name, std::string content, double now) {
  waiting_.insert_or_assign(std::string(name), std::move(content));
  if (retry_.Due(now)) Flush(now);
}

void KeptFiles::Remove(std::string_view name, double now) {
  waiting_.insert_or_assign(std::string(name), std::nullopt);
  if (retry_.Due(now)) Flush(now);
}

bool KeptFiles::Read(std::string_view name, std::string& content, std::string& error) const {
  auto it = waiting_.find(name);
  if (it == waiting_.end()) return folder_.Read(name, content, error);
  if (!it->second) {
    error = "no " + std::string(name) + " (removed)";
    return false;
  }
  content = *it->second;
  return true;
}

bool KeptFiles::Exists(std::string_view name) const {
  auto it = waiting_.find(name);
  if (it != waiting_.end()) return it->second.has_value();
  std::filesystem::path path;
  std::string error;
  std::error_code ec;
  return folder_.Resolve(name, path, error) && std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool KeptFiles::FlushWhenDue(double now) {
  if (waiting_.empty()) return true;
  return retry_.Due(now) && Flush(now);
}

bool KeptFiles::Flush(double now) {
  while (!waiting_.empty()) {
    auto it = waiting_.begin();
    std::string error;
    WriteFault fault = WriteFault::None;
    bool done = false;
    if (it->second) {
      done = folder_.Write(it->first, *it->second, error, fault);
    } else {
      std::filesystem::path path;
      std::error_code ec;
      // The outcome is judged by ec, since remove returns false without an error when the file is
      // already gone, and that counts as done.
      done = folder_.Resolve(it->first, path, error) && (std::filesystem::remove(path, ec), !ec);
      if (ec) {
        error = "cannot remove " + path.string() + ": " + ec.message();
        fault = FaultOf(ec);
      }
    }
    // The first failure ends the round: this entry and those after it in name order stay queued.
    if (!done) {
      retry_.Failed(now, fault, error, &log_);
      return false;
    }
    waiting_.erase(it);
  }
  retry_.Written(&log_);
  return true;
}

}  // namespace platform
