#pragma once

namespace eng {
class Transform;
}
class Game;

/// Builds the tile game screen. The play area is a board of 1080 × 1920 units shown at 2/3 scale, so
/// the game's own numbers (tile heights −370 … 1070, columns ±90 and ±270, the state bar at 858) are
/// the board's coordinates: lanes, the tile holder, the red flash, the four column buttons with their
/// skin images, the hand, the state bar with the small picture and the pause button, and the
/// automatic-run banner.
class GameView {
public:
    static constexpr int SORTING_ORDER = 100;
    static constexpr float BOARD_SCALE = 2.0f / 3.0f;
    /// Height of the column buttons on the board.
    static constexpr float BUTTON_Y = -770.0f;

    static Game* Build(eng::Transform* parent_);
};
