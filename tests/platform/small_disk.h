#pragma once
// A small disk of its own for a test: a tmpfs of a few pages mounted on a
// scratch folder, which can be filled up and made read-only, as a phone's
// storage can be. Mounting needs root (CI runs the tests as root); without
// it Mounted() is false and Why() says why, for the test to skip with.

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace platform::testing {

class SmallDisk {
 public:
  explicit SmallDisk(std::filesystem::path where, int kilobytes = 64) : root_(std::move(where)) {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    std::filesystem::create_directories(root_);
    const std::string options = "size=" + std::to_string(kilobytes) + "k";
    if (::mount("tmpfs", root_.c_str(), "tmpfs", 0, options.c_str()) == 0)
      mounted_ = true;
    else
      why_ = "a small disk needs a tmpfs mounted as root (mount: " + std::string(std::strerror(errno)) + ")";
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(root_.c_str(), MNT_DETACH);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }
  const std::filesystem::path& Root() const { return root_; }

  // Takes every free byte with a file of its own.
  void Fill() {
    std::ofstream filler(root_ / "filler", std::ios::binary | std::ios::app);
    const std::string block(512, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
  }
  void Free() {
    std::error_code ec;
    std::filesystem::remove(root_ / "filler", ec);
  }
  bool ReadOnly(bool readOnly) {
    return ::mount("tmpfs", root_.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
  }

 private:
  std::filesystem::path root_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace platform::testing
