// The writer side of the kill-9 soak of saves (kill_saves.sh).
//
//   store_writer write DIR   opens DIR/preferences.txt as the game does and
//                            stores generation after generation, printing
//                            each number once its write is complete, until
//                            it is killed
//   store_writer check DIR   reads DIR/preferences.txt alone, without the
//                            backup the store would fall back to, and prints
//                            the generation it holds; exit 1 if it is damaged
//
// A generation is one large text whose every part names the generation, so
// a file mixing two writes cannot pass as either of them.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/disk_sync.h"
#include "platform/dev_log.h"
#include "platform/files.h"
#include "platform/preferences.h"

namespace {

constexpr const char* kKey = "soak";

std::string Payload(long generation) {
  const std::string part = std::to_string(generation) + ";";
  std::string text;
  while (text.size() < 48 * 1024) text += part;
  return text;
}

// The generation a payload was made for, or -1.
long GenerationOf(const std::string& payload) {
  const long generation = std::strtol(payload.c_str(), nullptr, 10);
  return payload == Payload(generation) ? generation : -1;
}

int Write(const std::filesystem::path& dir) {
  platform::SetSyncToDisk(app::SyncToDisk);
  platform::DevLog log;
  log.SetQuiet(true);
  platform::Preferences store;
  store.Open(dir / "preferences.txt", log);
  long generation = store.HasKey(kKey) ? GenerationOf(store.GetText(kKey)) : 0;
  if (generation < 0) {
    std::cerr << "store_writer: the store holds no generation\n";
    return 1;
  }
  for (;;) {
    store.SetText(kKey, Payload(++generation));
    if (!store.Flush()) {
      std::cerr << "store_writer: the write of generation " << generation << " failed\n";
      return 1;
    }
    std::printf("%ld\n", generation);
    std::fflush(stdout);
  }
}

int Check(const std::filesystem::path& dir) {
  std::string text, error;
  platform::Preferences::Entries entries;
  if (!platform::ReadWholeFile(dir / "preferences.txt", text, error) ||
      !platform::Preferences::Parse(text, entries, error)) {
    std::cout << "damaged: " << error << "\n";
    return 1;
  }
  const auto it = entries.find(kKey);
  const std::string* payload = it == entries.end() ? nullptr : std::get_if<std::string>(&it->second);
  const long generation = payload ? GenerationOf(*payload) : 0;
  if (generation < 0) {
    std::cout << "damaged: the text is no generation's\n";
    return 1;
  }
  std::cout << generation << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode == "write") return Write(argv[2]);
  if (mode == "check") return Check(argv[2]);
  std::cerr << "usage: store_writer write|check DIR\n";
  return 2;
}
