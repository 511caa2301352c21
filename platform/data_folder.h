#pragma once
// The application's data folder: the preference store, the developer log
// and files the authoring screens write. A file name is a relative path of
// plain parts ("Resources/level.txt"); anything that could reach outside
// the folder (an absolute path, "..", ".", empty parts, backslashes,
// control characters) is refused.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform {

class DataFolder {
 public:
  DataFolder() = default;
  explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& Root() const { return root_; }

  // Replaces the file's content atomically, creating its folders.
  bool Write(std::string_view name, std::string_view content, std::string& error) const;
  bool Write(std::string_view name, std::string_view content, std::string& error, WriteFault& fault) const;
  bool Read(std::string_view name, std::string& content, std::string& error) const;

  // The full path for `name`, or false when the name is refused.
  bool Resolve(std::string_view name, std::filesystem::path& path, std::string& error) const;

 private:
  std::filesystem::path root_;
};

}  // namespace platform
