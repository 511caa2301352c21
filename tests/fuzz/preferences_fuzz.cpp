// The preference file. A file that reads is written back as one that reads
// to the same entries. The file is sealed by a checksum that random changes
// almost never keep, so an input starting with '+' is taken as the entry
// lines alone and given its header and a correct seal here, to reach the
// entry reader behind the seal.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/preferences.h"

using platform::Preferences;

namespace {

std::string Sealed(std::string_view lines) {
  std::string body = "chess-puzzles preferences 1\n";
  body.append(lines);
  if (!lines.empty() && lines.back() != '\n') body += '\n';
  std::uint32_t h = 2166136261u;  // FNV-1a, as the store seals its files
  for (unsigned char c : body) {
    h ^= c;
    h *= 16777619u;
  }
  std::size_t count = 0;
  for (char c : lines) count += c == '\n';
  char end[48];
  std::snprintf(end, sizeof end, "end\t%zu\t%08x\n", count + (!lines.empty() && lines.back() != '\n'),
                static_cast<unsigned>(h));
  return body + end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view raw(reinterpret_cast<const char*>(data), size);
  const std::string text = raw.starts_with('+') ? Sealed(raw.substr(1)) : std::string(raw);
  Preferences::Entries entries, again;
  std::string error;
  if (!Preferences::Parse(text, entries, error)) {
    if (error.empty()) std::abort();  // every refusal says why
    return 0;
  }
  if (!Preferences::Parse(Preferences::Serialize(entries), again, error) || again != entries) std::abort();
  return 0;
}
