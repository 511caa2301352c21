#pragma once
// Forcing written files onto the disk, so that the atomic writes of the
// preference store and the data folder also survive a power loss.

#include <filesystem>

namespace app {

// fsync of a file or of a folder's entries; false when it cannot be done.
bool SyncToDisk(const std::filesystem::path& path);

}  // namespace app
