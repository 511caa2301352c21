#include "app/browser_share.h"

#include <emscripten.h>

#include <map>
#include <utility>

namespace app {
namespace {

// Shares waiting for the browser's answer, by number.
std::map<int, platform::ShareSheet::Done> waiting;
int lastShare = 0;

// The outcome comes back as 0 (copied), 1 (shared) or 2 (neither). A share
// sheet the player closed has still taken the line.
EM_JS(void, chess_share_line, (int id, const char* text), {
  const line = UTF8ToString(text);
  const done = (outcome) => Module._chess_share_done(id, outcome);
  const copy = () => {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return done(2);
    navigator.clipboard.writeText(line).then(() => done(0), () => done(2));
  };
  if (!navigator.share) return copy();
  navigator.share({text: line}).then(() => done(1), (e) => e && e.name === 'AbortError' ? done(1) : copy());
});

}  // namespace

void BrowserShareSheet::Share(const std::string& text, Done done) {
  waiting.emplace(++lastShare, std::move(done));
  chess_share_line(lastShare, text.c_str());
}

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE void chess_share_done(int id, int outcome) {
  auto it = app::waiting.find(id);
  if (it == app::waiting.end()) return;
  platform::ShareSheet::Done done = std::move(it->second);
  app::waiting.erase(it);
  using platform::ShareOutcome;
  if (done)
    done(outcome == 0 ? ShareOutcome::Copied : outcome == 1 ? ShareOutcome::Shared : ShareOutcome::Failed,
         outcome == 0 || outcome == 1 ? "" : "the browser let the page neither share nor copy");
}
