#include "platform/files.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

namespace {

SyncToDisk syncToDisk = nullptr;

// A name holding a NUL byte would be cut there by the system calls.
bool HasNul(const std::filesystem::path& path, std::string& error) {
  const std::string& name = path.native();
  if (name.find('\0') == std::string::npos) return false;
  std::string shown;
  for (char c : name) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
  error = "refused file name \"" + shown + "\" (it holds a NUL byte)";
  return true;
}

}  // namespace

bool CheckReadableFile(const std::filesystem::path& path, std::string& error) {
  if (HasNul(path, error)) return false;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) {
    const bool missing = status.type() == std::filesystem::file_type::not_found;
    error = "cannot open " + path.string() + ": " + (missing || !ec ? "no such file" : ec.message());
    return false;
  }
  if (status.type() == std::filesystem::file_type::directory) {
    error = "cannot read " + path.string() + ": it is a folder";
    return false;
  }
  if (status.type() != std::filesystem::file_type::regular) {
    error = "cannot read " + path.string() + ": not a regular file";
    return false;
  }
  return true;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& content, std::string& error) {
  if (!CheckReadableFile(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path.string();
    return false;
  }
  try {
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure& e) {  // the stream buffer reports read errors so
    content.clear();
    error = "cannot read " + path.string() + ": " + e.code().message();
    return false;
  }
  if (in.bad()) {
    error = "cannot read " + path.string();
    return false;
  }
  return true;
}

void SetSyncToDisk(SyncToDisk sync) { syncToDisk = sync; }

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  return tmp;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::string& error) {
  if (HasNul(path, error)) return false;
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
