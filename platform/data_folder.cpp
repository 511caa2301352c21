/*
 * Maps file names to paths under the data folder's root, and reads or writes there. Read and Write
 * both go through Resolve first, so a refused name touches no file.
 */
#include "platform/data_folder.h"

#include "platform/assets.h"
#include "platform/files.h"

namespace platform {

bool DataFolder::Resolve(std::string_view name, std::filesystem::path& path, std::string& error) const {
  auto refuse = [&] {
    error = "refused file name \"" + std::string(name) +
            "\" (a relative path inside the data folder is needed, such as \"Resources/level.txt\")";
    return false;
  };
  if (root_.empty()) {
    error = "no data folder";
    return false;
  }
  if (name.empty()) return refuse();
  path = root_;
  // Takes one part per pass: "Resources/level.txt" appends "Resources", then "level.txt". After a
  // refusal, path may hold the parts accepted so far, so use it only when the result is true.
  while (!name.empty()) {
    size_t slash = name.find('/');
    std::string_view part = name.substr(0, slash);
    if (!Assets::IsPlainName(part)) return refuse();
    path /= std::string(part);
    if (slash == std::string_view::npos) break;
    name.remove_prefix(slash + 1);
    if (name.empty()) return refuse();  // a trailing slash names no file
  }
  return true;
}

bool DataFolder::Write(std::string_view name, std::string_view content, std::string& error) const {
  WriteFault fault;
  return Write(name, content, error, fault);
}

bool DataFolder::Write(std::string_view name, std::string_view content, std::string& error, WriteFault& fault) const {
  // Set first, because a refused name returns before WriteFileAtomically could set it.
  fault = WriteFault::Other;
  std::filesystem::path path;
  return Resolve(name, path, error) && WriteFileAtomically(path, content, error, fault);
}

bool DataFolder::Read(std::string_view name, std::string& content, std::string& error) const {
  std::filesystem::path path;
  return Resolve(name, path, error) && ReadWholeFile(path, content, error);
}

}  // namespace platform
