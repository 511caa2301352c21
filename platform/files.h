#pragma once
// Whole-file reading and atomic writing. A write goes to a temporary file
// next to the target, is flushed and closed, and then renamed over the
// target, so a crash at any moment leaves either the old or the new file.
// The temporary file is always made anew (a stale one is removed first) and
// never opened through a link, and the rename replaces a link at the
// target's name rather than writing where it points. Every failure gives a
// one-line message naming the file; a folder, a FIFO or a device is refused
// before it is opened, and a name holding a NUL byte is refused rather than
// cut short.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// What stopped a write, as far as the player is concerned.
enum class WriteFault { None, StorageFull, ReadOnly, Other };

// The fault a system error stands for.
WriteFault FaultOf(std::error_code error);

// Whether `path` is a regular file that opening will not wait on; false
// with the message for a missing file, a folder, a FIFO, a device or a
// name holding a NUL byte.
bool CheckReadableFile(const std::filesystem::path& path, std::string& error);
bool ReadWholeFile(const std::filesystem::path& path, std::string& content, std::string& error);
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::string& error);
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::string& error,
                         WriteFault& fault);

// Temporary file name WriteFileAtomically uses for `path`.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

// Forces a file (or a folder's entries) onto the disk, as fsync does. The
// standard library has no such call, so the program installs one at start;
// without it, atomic writes survive a crash of the program but a power loss
// may lose the last ones (the preference store then falls back to its backup).
using SyncToDisk = bool (*)(const std::filesystem::path& path);
void SetSyncToDisk(SyncToDisk sync);

}  // namespace platform
