#include "platform/dev_log.h"

#include <system_error>

namespace platform {

DevLog::~DevLog() {
  if (file_) std::fclose(file_);
}

bool DevLog::SetFile(const std::filesystem::path& path) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // One older generation is kept, so the log cannot grow without bound.
  if (std::filesystem::file_size(path, ec) > kRotateBytes && !ec) {
    std::filesystem::path old = path;
    old += ".old";
    std::filesystem::rename(path, old, ec);
  }
  // Lines go into the log's own file, never through a link planted in its place.
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) std::filesystem::remove(path, ec);
  // Opening a FIFO to write would wait for a reader; a folder cannot be opened.
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  file_ = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)
              ? nullptr
              : std::fopen(path.string().c_str(), "a");
  if (!file_) std::fprintf(stderr, "cannot open the log file %s\n", path.string().c_str());
  return file_ != nullptr;
}

void DevLog::Line(std::string_view text) {
  if (!quiet_) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  if (file_) {
    std::fprintf(file_, "%.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(file_);
  }
  recent_.emplace_back(text);
  if (recent_.size() > kKeep) recent_.pop_front();
}

}  // namespace platform
