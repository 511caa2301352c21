#pragma once
// A throw-away assets folder and data folder for one test.

#include <filesystem>
#include <string>

namespace platform::testing {

class TestFolders {
 public:
  TestFolders();
  ~TestFolders();
  TestFolders(const TestFolders&) = delete;
  TestFolders& operator=(const TestFolders&) = delete;

  std::filesystem::path assets() const { return root_ / "assets"; }
  std::filesystem::path data() const { return root_ / "data"; }

  void WriteAsset(const std::string& relative, const std::string& content) const;
  // A PNG header of the given size: enough for the natural size.
  void WritePicture(const std::string& name, int width, int height) const;
  void WriteScreenSet(int set, const std::string& json) const;

 private:
  std::filesystem::path root_;
};

}  // namespace platform::testing
