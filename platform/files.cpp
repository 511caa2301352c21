#include "platform/files.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

bool ReadWholeFile(const std::filesystem::path& path, std::string& content, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path.string();
    return false;
  }
  content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "cannot read " + path.string();
    return false;
  }
  return true;
}

namespace {
SyncToDisk syncToDisk = nullptr;
}  // namespace

void SetSyncToDisk(SyncToDisk sync) { syncToDisk = sync; }

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  return tmp;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::string& error) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const std::filesystem::path tmp = TemporaryPathFor(path);
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot create " + tmp.string();
      return false;
    }
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();  // flushes; a full disk shows here
    if (!out) {
      error = "cannot write " + tmp.string();
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  // The content must be on the disk before the rename makes it the file.
  if (syncToDisk && !syncToDisk(tmp)) {
    error = "cannot force " + tmp.string() + " onto the disk";
    std::filesystem::remove(tmp, ec);
    return false;
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    error = "cannot replace " + path.string() + ": " + ec.message();
    std::filesystem::remove(tmp, ec);
    return false;
  }
  if (syncToDisk) syncToDisk(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
  return true;
}

}  // namespace platform
