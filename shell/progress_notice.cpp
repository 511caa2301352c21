/*
 * Asks the runtime every frame for a storage fault and passes its words to the notice, at most
 * once for each kind.
 */
#include "shell/progress_notice.h"

#include "platform/runtime.h"
#include "shell/my_scene_manager.h"

namespace shell {

std::string ProgressNotice::TextFor(platform::WriteFault fault) {
  switch (fault) {
    case platform::WriteFault::None: return "";
    case platform::WriteFault::StorageFull: return "Progress can't be saved: storage is full";
    case platform::WriteFault::ReadOnly: return "Progress can't be saved: storage is read-only";
    // Leaves the switch for the general words below, which also answer a value that has no case
    // here.
    case platform::WriteFault::Other: break;
  }
  return "Progress can't be saved";
}

void ProgressNotice::OnFrame() {
  MySceneManager* app = MySceneManager::instance;
  const platform::WriteFault fault = Rt().StoreFault();
  // Checked before the fault is marked as told, so one met without a notice to show it can still
  // be told in a later frame.
  if (fault == platform::WriteFault::None || !app || !Notice) return;
  // Told once a run for each kind: the main screens may be built again.
  if (!app->StorageFaultsTold.insert(fault).second) return;
  Notice->Show(TextFor(fault));
}

void ProgressNotice::Register(platform::Registry& registry) {
  registry.Add<ProgressNotice>("ProgressNotice").Setting("Notice", &ProgressNotice::Notice);
}

}  // namespace shell
