#pragma once
// The game's pictures, each drawn on a Canvas.

#include <string>
#include <vector>

#include "tools/artwork/canvas.h"

namespace artwork {

struct Picture {
  std::string name;  // file name without .png
  Canvas canvas;
};

// Everything but the pieces: backgrounds, panels, buttons, the bar, board
// squares, stars, the map's level covers and the settings' buttons.
std::vector<Picture> InterfacePictures();

// Twelve pieces from the chess glyphs of the font at `fontPath`:
// "piece_white_pawn" ... "piece_black_king". Needs TTF_Init. False with
// `error` when the font cannot be opened or lacks a glyph.
bool PiecePictures(const std::string& fontPath, std::vector<Picture>& out, std::string& error);

// The digits 0 ... 8 of the captured-piece counters, "digit_0" ...
// "digit_8", white on clear so that a description can tint them. Needs TTF_Init.
bool DigitPictures(const std::string& fontPath, std::vector<Picture>& out, std::string& error);

}  // namespace artwork
