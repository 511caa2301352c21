// In a web browser the data folder is a file system in memory that the page
// copies to and from the browser's persistent storage (web/page.js).

#include <emscripten.h>

#include <system_error>

#include "app/disk_sync.h"

namespace app {

bool SyncToDisk(const std::filesystem::path& path) {
  // The call for the folder follows the rename that completes a write: the
  // new file goes to the browser's storage then. The copy runs in the
  // background; the page queues one that is asked for while another runs.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) MAIN_THREAD_ASYNC_EM_ASM({ Module.chessSaveStorage(); });
  return true;
}

}  // namespace app
