#pragma once
// The desktop's clipboard through SDL: the desktop has no share sheet, so a
// shared line is copied.

#include "platform/share_sheet.h"

namespace platform::sdl {

class SdlClipboard final : public ShareSheet {
 public:
  void Share(const std::string& text, Done done) override;
  std::optional<std::string> ClipboardText() const override;
};

}  // namespace platform::sdl
