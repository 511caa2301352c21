/*
 * Builds a randomly named tree under the system's temporary folder and removes it with the object.
 * Every writer goes through WriteAsset, which creates missing parent folders; the data folder is
 * only named, not created.
 */
#include "test_assets.h"

#include <fstream>
#include <random>

namespace platform::testing {

TestFolders::TestFolders() {
  std::random_device rd;
  root_ = std::filesystem::temp_directory_path() / ("platform-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(assets() / "screens");
  std::filesystem::create_directories(assets() / "pictures");
  std::filesystem::create_directories(assets() / "sounds");
}

TestFolders::~TestFolders() {
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void TestFolders::WriteAsset(const std::string& relative, const std::string& content) const {
  std::filesystem::path p = assets() / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

void TestFolders::WritePicture(const std::string& name, int width, int height) const {
  std::string png = "\x89PNG\r\n\x1a\n";
  // The explicit length keeps the leading zero bytes, at which a plain C string would end.
  png += std::string("\0\0\0\x0dIHDR", 8);
  // Sizes go in high byte first: 720 becomes 00 00 02 d0.
  for (int v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
  WriteAsset("pictures/" + name + ".png", png);
}

void TestFolders::WriteScreenSet(int set, const std::string& json) const {
  WriteAsset("screens/set" + std::to_string(set) + ".json", json);
}

}  // namespace platform::testing
