#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace platform {

namespace {

SyncToDisk syncToDisk = nullptr;

std::error_code LastError() { return {errno, std::generic_category()}; }

// A new file to write, never whatever stands at the name: "x" creates it
// exclusively (O_CREAT | O_EXCL), which fails on a link rather than follow
// it. A stale one, left by a crash or planted, is removed (a link itself,
// not what it names) and the creation tried once more.
std::FILE* CreateNew(const std::filesystem::path& path, std::error_code& error) {
  for (int attempt = 0;; ++attempt) {
    errno = 0;
    if (std::FILE* file = std::fopen(path.string().c_str(), "wbx")) return file;
    error = LastError();
    if (error != std::errc::file_exists || attempt == 1) return nullptr;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
}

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
  std::FILE* file = std::fopen(path.string().c_str(), "rb");
  if (!file) {
    error = "cannot open " + path.string() + ": " + LastError().message();
    return false;
  }
  // Read in large blocks straight into the string: a byte at a time through
  // a stream costs the page's start a good part of its font file's read.
  constexpr std::size_t kBlock = std::size_t{1} << 16;
  std::size_t size = 0;
  for (std::size_t got = kBlock; got == kBlock; size += got) {
    content.resize(size + kBlock);
    got = std::fread(content.data() + size, 1, kBlock, file);
  }
  const bool failed = std::ferror(file) != 0;
  const std::error_code why = LastError();
  std::fclose(file);
  if (failed) {
    content.clear();
    error = "cannot read " + path.string() + ": " + why.message();
    return false;
  }
  content.resize(size);
  return true;
}

WriteFault FaultOf(std::error_code error) {
  if (!error) return WriteFault::None;
  if (error == std::errc::no_space_on_device || error == std::errc::file_too_large) return WriteFault::StorageFull;
#ifdef EDQUOT
  if (error == std::error_condition(EDQUOT, std::generic_category())) return WriteFault::StorageFull;
#endif
  if (error == std::errc::read_only_file_system || error == std::errc::permission_denied ||
      error == std::errc::operation_not_permitted)
    return WriteFault::ReadOnly;
  return WriteFault::Other;
}

void SetSyncToDisk(SyncToDisk sync) { syncToDisk = sync; }

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  return tmp;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::string& error) {
  WriteFault fault;
  return WriteFileAtomically(path, content, error, fault);
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::string& error,
                         WriteFault& fault) {
  fault = WriteFault::Other;
  if (HasNul(path, error)) return false;
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // A folder in the file's place cannot be replaced: found before anything is written.
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::directory) {
    error = "cannot replace " + path.string() + ": it is a folder";
    return false;
  }
  const std::filesystem::path tmp = TemporaryPathFor(path);
  std::FILE* out = CreateNew(tmp, ec);
  if (!out) {
    error = "cannot create " + tmp.string() + ": " + ec.message();
    fault = FaultOf(ec);
    return false;
  }
  std::error_code failure;
  if (std::fwrite(content.data(), 1, content.size(), out) != content.size()) failure = LastError();
  if (std::fclose(out) != 0 && !failure) failure = LastError();  // flushes: a full disk shows here
  if (failure) {
    error = "cannot write " + tmp.string() + ": " + failure.message();
    fault = FaultOf(failure);
    std::filesystem::remove(tmp, ec);
    return false;
  }
  // The content must be on the disk before the rename makes it the file.
  if (syncToDisk && !syncToDisk(tmp)) {
    error = "cannot force " + tmp.string() + " onto the disk";
    std::filesystem::remove(tmp, ec);
    return false;
  }
  // The rename replaces a link at the name itself, never the file it points to.
  std::filesystem::rename(tmp, path, failure);
  if (failure) {
    error = "cannot replace " + path.string() + ": " + failure.message();
    fault = FaultOf(failure);
    std::filesystem::remove(tmp, ec);
    return false;
  }
  if (syncToDisk) syncToDisk(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
  fault = WriteFault::None;
  return true;
}

}  // namespace platform
