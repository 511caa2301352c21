#pragma once
// The game's own icon, for a phone's home screen when the web page is
// installed: a white knight on a board square's colour, "app_192" and
// "app_512", maskable (painted to every edge). Made into assets/icons/.

#include <string>
#include <vector>

#include "tools/artwork/pictures.h"

namespace artwork {

inline constexpr int kAppIconSides[] = {192, 512};

// Needs TTF_Init. False with `error` when the font cannot be opened or
// lacks the knight.
bool AppIcons(const std::string& fontPath, std::vector<Picture>& out, std::string& error);

}  // namespace artwork
