// The saved progress text. A text that reads is written back as one that
// reads to the same table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/progress_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  shell::ProgressTable table;
  if (!shell::ReadProgressText(text, table)) {
    if (!table.empty()) std::abort();  // a failed read leaves nothing half-read
    return 0;
  }
  const std::string written = shell::WriteProgressText(table);
  shell::ProgressTable again;
  if (!shell::ReadProgressText(written, again) || shell::WriteProgressText(again) != written) std::abort();
  return 0;
}
