#pragma once

namespace eng {
class Transform;
}
class PixelLobby;

/// Builds the picture screen: the picture in its frame, the title, the progress, the group holder, the
/// start balloon, the level-clear badge and fireworks, and the close and share buttons.
class PixelLobbyView {
public:
    static PixelLobby* Build(eng::Transform* parent_);
};
