/*
 * Maps resource names to files under root_ and reads picture sizes from PNG headers. A name is
 * checked by IsPlainName before it becomes part of a path. Pictures once found are answered from
 * pictures_ without touching the disk again.
 */
#include "platform/assets.h"

#include <array>
#include <fstream>
#include <system_error>

#include "platform/files.h"

namespace platform {

bool Assets::IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Unsigned, so that bytes from 0x80 up, as in UTF-8 names, do not turn negative and fail the
  // test against 0x20.
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  return true;
}

bool Assets::Text(std::string_view name, std::string& text, std::string& error) const {
  if (!IsPlainName(name)) {
    error = "bad text resource name \"" + std::string(name) + "\"";
    return false;
  }
  return ReadWholeFile(root_ / (std::string(name) + ".txt"), text, error);
}

bool Assets::FindPicture(std::string_view name, Picture& picture, std::string& error) const {
  // The lookup may come before the name check, as only names that passed it are stored. Failures
  // are not stored, so a missing picture is looked for again at the next call.
  if (auto it = pictures_.find(name); it != pictures_.end()) {
    picture = it->second;
    return true;
  }
  if (!IsPlainName(name)) {
    error = "bad picture name \"" + std::string(name) + "\"";
    return false;
  }
  int w = 0, h = 0;
  if (!ReadPngSize(root_ / "pictures" / (std::string(name) + ".png"), w, h, error)) return false;
  picture = {std::string(name), static_cast<float>(w), static_cast<float>(h)};
  pictures_.emplace(std::string(name), picture);
  return true;
}

bool Assets::HasSound(std::string_view name) const {
  if (!IsPlainName(name)) return false;
  // With an error code, is_regular_file answers false for a file it cannot query instead of
  // throwing.
  std::error_code ec;
  for (const char* ext : {".ogg", ".wav"})
    if (std::filesystem::is_regular_file(root_ / "sounds" / (std::string(name) + ext), ec)) return true;
  return false;
}

std::filesystem::path Assets::ScreenSetFile(int set) const {
  return root_ / "screens" / ("set" + std::to_string(set) + ".json");
}

bool ReadPngSize(const std::filesystem::path& file, int& width, int& height, std::string& error) {
  if (!CheckReadableFile(file, error)) {
    error = "no picture file " + file.string() + " (" + error + ")";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "no picture file " + file.string();
    return false;
  }
  // Signature (8 bytes), then the IHDR chunk: length, type, width, height.
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (in.gcount() != static_cast<std::streamsize>(head.size()) || !std::equal(kSignature, kSignature + 8, head.begin()) ||
      head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') {
    error = "not a PNG file: " + file.string();
    return false;
  }
  // Bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640. Widening before the shift keeps a first byte of
  // 128 or more from overflowing int.
  auto be32 = [&](int at) {
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) | head[at + 3];
  };
  uint32_t w = be32(16), h = be32(20);
  // 65536 itself is allowed; the limit keeps the casts to int, and FindPicture's to float, exact.
  if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) {
    error = "bad PNG size in " + file.string();
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace platform
