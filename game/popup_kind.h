#pragma once
// The popups shown over the game screen.

namespace game {

enum class PopUp : int { Pause = 0, Win = 1, Lose = 2, Setting = 3, Draw = 4 };

}  // namespace game
