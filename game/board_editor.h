#pragma once
// A board of squares that belongs to an editor rather than to a match: a
// tap on one of its squares goes to the editor, and the editor supplies
// the pictures its squares draw pieces with.

#include <cstdint>
#include <vector>

#include "platform/controller.h"
#include "platform/widgets.h"

namespace game {

class CellBase;

class BoardEditor : public platform::Controller {
 public:
  virtual void OnCellClick(CellBase& cell) = 0;
  // Twelve pictures and the offsets per kind, as the game screen's.
  virtual const std::vector<platform::Picture>& PiecePictures() const = 0;
  virtual const std::vector<std::int32_t>& PieceOffsets() const = 0;
  // Side 1 is drawn with the white set.
  virtual bool SideOneDrawnWhite() const = 0;
};

}  // namespace game
