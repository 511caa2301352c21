#pragma once
// The files shipped with the application, under one assets folder:
//   NAME.txt                 text resources ("level", "book")
//   pictures/NAME.png        pictures
//   sounds/NAME.ogg|wav      sounds
//   screens/setN.json        screen descriptions
// Names come from descriptions and code; a name that could leave the
// folder (a path separator, "..") is refused like a missing file.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/widgets.h"

namespace platform {

class Assets {
 public:
  Assets() = default;
  explicit Assets(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& Root() const { return root_; }

  bool Text(std::string_view name, std::string& text, std::string& error) const;
  // The picture with its natural size read from the PNG header.
  bool FindPicture(std::string_view name, Picture& picture, std::string& error) const;
  bool HasSound(std::string_view name) const;
  std::filesystem::path ScreenSetFile(int set) const;

  // A single file name: no separators, not "." or "..", no control characters.
  static bool IsPlainName(std::string_view name);

 private:
  std::filesystem::path root_;
  mutable std::map<std::string, Picture, std::less<>> pictures_;
};

// The width and height stored in a PNG file's header.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height, std::string& error);

}  // namespace platform
