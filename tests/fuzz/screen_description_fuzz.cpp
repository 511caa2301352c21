// Screen descriptions: the JSON reader, then the loader building the text
// as screen set 0 among the game's real assets and controllers, a few
// frames, a picture and a dump. A document that reads is written back as
// one that reads and writes the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "app/game_controllers.h"
#include "platform/json.h"
#include "platform/runtime.h"
#include "platform/script/shown.h"
#include "tests/platform/fake_backend.h"

namespace {

// An assets folder whose screens/ holds the input alone; everything else
// is the game's own. Removed when the fuzzer exits.
class ScratchAssets {
 public:
  ScratchAssets()
      : root_(std::filesystem::temp_directory_path() / ("chess-fuzz-screens-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "screens");
    for (const auto& entry : std::filesystem::directory_iterator(CHESS_ASSETS_DIR))
      if (entry.path().filename() != "screens") std::filesystem::create_symlink(entry.path(), root_ / entry.path().filename());
  }
  ~ScratchAssets() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchAssets scratch;
  const std::filesystem::path& assets = scratch.Root();
  static platform::Registry registry = [] {
    platform::Registry r;
    app::RegisterGameControllers(r);
    return r;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  platform::json::Value doc, again;
  std::string error;
  if (!platform::json::Parse(text, doc, error)) return 0;
  const std::string written = platform::json::Write(doc);
  if (!platform::json::Parse(written, again, error) || platform::json::Write(again) != written) std::abort();

  std::ofstream(assets / "screens" / "set0.json", std::ios::binary | std::ios::trunc) << text;
  platform::testing::FakeBackend backend;
  platform::Runtime runtime(backend, registry, {assets, {}, true});
  if (!runtime.CheckScreenSets(error)) return 0;
  runtime.LoadScreenSet(0);
  for (int frame = 0; frame < 3; ++frame) runtime.RunFrame(1.0f / 60, {});
  runtime.Draw();
  platform::script::DumpShown(runtime);
  return 0;
}
