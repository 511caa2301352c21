#pragma once
// The game's pictures, each drawn on a Canvas.

#include <string>
#include <vector>

#include <SDL_ttf.h>

#include "tools/artwork/canvas.h"

namespace artwork {

struct Picture {
  std::string name;  // file name without .png
  Canvas canvas;
};

// Everything but the pieces: backgrounds, panels, buttons, the bar, board
// squares, stars, locks and sound icons.
std::vector<Picture> InterfacePictures();

// Twelve pieces from the chess glyphs of `font`: "piece_white_pawn" ...
// "piece_black_king". False with `error` when the font lacks a glyph.
bool PiecePictures(TTF_Font* font, std::vector<Picture>& out, std::string& error);

}  // namespace artwork
