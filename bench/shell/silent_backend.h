#pragma once
// A backend that shows, plays and opens nothing: the frames' own cost.

#include <string>

#include "platform/backend.h"

namespace bench {

class SilentBackend : public platform::Backend {
 public:
  platform::InputFrame PollInput() override { return {}; }
  void Present(const platform::DrawList&) override {}
  bool SaveScreenshot(const platform::DrawList&, const std::string&, std::string&) override { return true; }
  int LoadSound(const std::string&, std::string&) override { return 0; }
  void PlaySound(int, bool) override {}
  void StopSound(int) override {}
  bool OpenUrl(const std::string&, std::string&) override { return true; }
};

}  // namespace bench
