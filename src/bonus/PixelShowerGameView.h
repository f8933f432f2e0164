#pragma once

namespace eng {
class Transform;
}
class PixelShowerGame;

/// Builds the bonus stage over the lobby: the sky, the ground band where the catcher runs, the falling
/// pixels' holder, the catcher with its widen offer, the drag hint, and the top bar with the title, the
/// coins caught and the pause button.
class PixelShowerGameView {
public:
    /// Over the tile game (100), under the curtain (120) that opens on it and the effects (150), so
    /// catches burst over the stage.
    static constexpr int SORTING_ORDER = 110;

    static PixelShowerGame* Build(eng::Transform* parent_);
};
