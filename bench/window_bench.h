#pragma once
// What the benchmarks in the game's window share: the window, a data
// folder of their own and the frame durations they collect.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.h"

namespace bench {

// The window, or null after a message starting with `name`.
inline std::unique_ptr<platform::sdl::SdlBackend> OpenWindow(const char* name, const char* assets) {
  platform::sdl::BackendConfig config;
  config.assetsDir = assets;
  config.report = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
  std::string error;
  auto backend = platform::sdl::SdlBackend::OpenWindow(config, error);
  if (!backend) std::fprintf(stderr, "%s: %s\n", name, error.c_str());
  return backend;
}

// An empty folder named `name` under the system's temporary folder.
inline std::filesystem::path FreshDataFolder(const char* name) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(data);
  return data;
}

struct Frames {
  std::vector<double> seconds;
  void Add(double s) { seconds.push_back(s); }
  double Slowest() const { return seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end()); }
  double Median() {
    if (seconds.empty()) return 0;
    std::nth_element(seconds.begin(), seconds.begin() + static_cast<long>(seconds.size() / 2), seconds.end());
    return seconds[seconds.size() / 2];
  }
  long Over(double limit) const {
    return std::count_if(seconds.begin(), seconds.end(), [&](double s) { return s > limit; });
  }
};

}  // namespace bench
