#pragma once
// The system's share sheet and clipboard, an outside service: a line of
// text goes to the share sheet where the system has one, else onto the
// clipboard. Which of them took it (or why neither did) is told once, when
// the system says: at once, or in a later frame, always on the frames'
// thread.

#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class ShareOutcome {
  Copied,  // on the clipboard
  Shared,  // the share sheet took it; the player goes on there
  Failed,
};

class ShareSheet {
 public:
  using Done = std::function<void(ShareOutcome outcome, const std::string& error)>;
  virtual ~ShareSheet() = default;

  virtual void Share(const std::string& text, Done done) = 0;
  // The clipboard's text where it can be read back; none elsewhere.
  virtual std::optional<std::string> ClipboardText() const = 0;
};

// The stand-in of headless runs and tests: a clipboard of its own, which
// scripts read (`expect-clipboard`).
class KeptClipboard final : public ShareSheet {
 public:
  void Share(const std::string& text, Done done) override {
    text_ = text;
    if (done) done(ShareOutcome::Copied, "");
  }
  std::optional<std::string> ClipboardText() const override { return text_; }

 private:
  std::string text_;
};

}  // namespace platform
