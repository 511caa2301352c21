#pragma once
// The notice that progress cannot be saved: when a store's write fails
// (storage full, read-only, anything else), the player is told once a run
// for each kind, for a few seconds, in a small panel that covers no button
// and takes no tap. The game plays on; the stores keep what they could not
// write in memory and write it once the disk takes it
// (platform/write_retry.h).

#include <string>

#include "platform/controller.h"
#include "platform/files.h"
#include "platform/notice.h"
#include "platform/registry.h"

namespace shell {

class ProgressNotice : public platform::Controller {
 public:
  platform::Notice* Notice = nullptr;  // shows the words of the fault

  void OnFrame() override;

  // The words for a kind of fault; empty for None.
  static std::string TextFor(platform::WriteFault fault);

  static void Register(platform::Registry& registry);
};

}  // namespace shell
