#pragma once

namespace eng {
class Transform;
}
class Lobby;

/// Builds the lobby: the background, the world map and the bar of four tabs at the bottom.
class LobbyView {
public:
    static constexpr float TAB_BAR_Y = -580.0f;

    static Lobby* Build(eng::Transform* parent_);
};
