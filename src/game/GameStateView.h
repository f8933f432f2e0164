#pragma once

namespace eng {
class Transform;
}
class GameState;

/// Builds the tile game's state bar in the board's units: a cream panel with the small picture's well on
/// the left, the pixels-left counter over the goal bar, the draining time bar with seconds and
/// thousandths, the hurry-up warning, and the pause button on the right.
class GameStateView {
public:
    /// Horizontal place and size of the small picture's well.
    static constexpr float PICTURE_X = -372.0f;
    static constexpr float PICTURE_Y = -40.0f;
    static constexpr float PAUSE_X = 430.0f;

    static GameState* Build(eng::Transform* parent_);
};
