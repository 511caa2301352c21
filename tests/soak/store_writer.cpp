// The writer side of the kill-9 soak of saves (kill_saves.sh).
//
//   store_writer write DIR   opens DIR/preferences.txt as the game does and
//                            stores generation after generation in it and in
//                            the kept match DIR/match.txt (which must hold a
//                            match to start from), printing each number once
//                            both writes are complete, until it is killed
//   store_writer check DIR   reads DIR/preferences.txt alone, without the
//                            backup the store would fall back to, and
//                            DIR/match.txt, and prints the generation each
//                            holds; exit 1 if either is damaged
//
// In the store a generation is one large text whose every part names it, so
// a file mixing two writes cannot pass as either; in the match it is the
// match's time.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/disk_sync.h"
#include "game/saved_match.h"
#include "platform/data_folder.h"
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

constexpr const char* kMatch = "match.txt";

bool ReadMatch(const platform::DataFolder& data, game::SavedMatch& match, std::string& error) {
  std::string text;
  return data.Read(kMatch, text, error) && game::ReadSavedMatch(text, match, error);
}

int Write(const std::filesystem::path& dir) {
  platform::SetSyncToDisk(app::SyncToDisk);
  platform::DevLog log;
  log.SetQuiet(true);
  platform::Preferences store;
  store.Open(dir / "preferences.txt", log);
  const platform::DataFolder data(dir);
  game::SavedMatch match;
  std::string error;
  if (!ReadMatch(data, match, error)) {
    std::cerr << "store_writer: no match to start from: " << error << "\n";
    return 1;
  }
  long generation = store.HasKey(kKey) ? GenerationOf(store.GetText(kKey)) : 0;
  if (generation < 0) {
    std::cerr << "store_writer: the store holds no generation\n";
    return 1;
  }
  for (;;) {
    store.SetText(kKey, Payload(++generation));
    if (!store.Flush()) {
      std::cerr << "store_writer: the store's write of generation " << generation << " failed\n";
      return 1;
    }
    match.time = static_cast<int>(generation);
    if (!data.Write(kMatch, game::WriteSavedMatch(match), error)) {
      std::cerr << "store_writer: " << error << "\n";
      return 1;
    }
    std::printf("%ld\n", generation);
    std::fflush(stdout);
  }
}

int Check(const std::filesystem::path& dir) {
  std::string text, error;
  platform::Preferences::Entries entries;
  const std::filesystem::path file = dir / "preferences.txt";
  // No file is the store before its first write: generation 0.
  if (std::filesystem::exists(file) &&
      (!platform::ReadWholeFile(file, text, error) || !platform::Preferences::Parse(text, entries, error))) {
    std::cout << "damaged store: " << error << "\n";
    return 1;
  }
  const auto it = entries.find(kKey);
  const std::string* payload = it == entries.end() ? nullptr : std::get_if<std::string>(&it->second);
  const long generation = payload ? GenerationOf(*payload) : 0;
  if (generation < 0) {
    std::cout << "damaged store: the text is no generation's\n";
    return 1;
  }
  game::SavedMatch match;
  if (!ReadMatch(platform::DataFolder(dir), match, error)) {
    std::cout << "damaged match: " << error << "\n";
    return 1;
  }
  std::cout << generation << " " << match.time << "\n";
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
