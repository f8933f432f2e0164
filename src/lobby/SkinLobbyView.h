#pragma once

#include "frame/ObjectTemplate.h"

namespace eng {
class Transform;
}
class SkinLobby;

/// Builds the skin screen: its title, the holder of the cells, a hint and the preview panel with the four
/// column buttons; and the template of one cell.
class SkinLobbyView {
public:
    static constexpr float CELL_WIDTH = 168.0f;
    static constexpr float CELL_HEIGHT = 160.0f;

    static SkinLobby* Build(eng::Transform* parent_);
    [[nodiscard]] static ObjectTemplate ThumbTemplate();
};
