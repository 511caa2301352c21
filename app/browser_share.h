#pragma once
// The browser's share sheet where it has one (phones), else its clipboard.
// Both answer later, through a promise: the outcome is told when it settles.

#include "platform/share_sheet.h"

namespace app {

class BrowserShareSheet final : public platform::ShareSheet {
 public:
  void Share(const std::string& text, Done done) override;
  // A page may write the clipboard but not read it back unasked.
  std::optional<std::string> ClipboardText() const override { return std::nullopt; }
};

}  // namespace app
