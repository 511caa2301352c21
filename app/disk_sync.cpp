/*
 * Flushes a file or folder through a read-only descriptor opened just for this call.
 */
#include "app/disk_sync.h"

#include <fcntl.h>
#include <unistd.h>

namespace app {

bool SyncToDisk(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  // close stands first in the test, so a failed fsync still releases the descriptor.
  return ::close(fd) == 0 && synced;
}

}  // namespace app
