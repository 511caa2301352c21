/*
 * Stands in for a real backend: calls made by the core are appended to public vectors, which a
 * test then compares with what it expects. Sounds link the methods, since a handle from LoadSound
 * is what PlaySound and StopSound turn back into a name.
 */
#pragma once
// A backend that paints nothing and records what the core asked of it.

#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform::testing {

class FakeBackend : public Backend {
 public:
  InputFrame PollInput() override { return {}; }
  void Present(const DrawList& frame) override { presented.push_back(frame); }
  bool SaveScreenshot(const DrawList& frame, const std::string& pngPath, std::string& error) override {
    screenshots.emplace_back(pngPath, frame);
    if (failScreenshots) error = "cannot write " + pngPath;
    return !failScreenshots;
  }
  // The handle is the index in loaded: the first load gives 0, the second 1. Nothing may be
  // removed from loaded, or later lookups name another sound or throw from at().
  int LoadSound(const std::string& name, std::string&) override {
    loaded.push_back(name);
    return static_cast<int>(loaded.size()) - 1;
  }
  void PlaySound(int handle, bool loop) override { played.push_back(loaded.at(handle) + (loop ? " (loop)" : "")); }
  void StopSound(int handle) override { stopped.push_back(loaded.at(handle)); }
  bool OpenUrl(const std::string& address, std::string&) override {
    opened.push_back(address);
    return true;
  }

  std::vector<DrawList> presented;
  std::vector<std::pair<std::string, DrawList>> screenshots;
  std::vector<std::string> loaded, played, stopped, opened;
  bool failScreenshots = false;
};

}  // namespace platform::testing
