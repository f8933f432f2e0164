#pragma once

#include "engine/graphics/Sprite.h"

#include <vector>

class InitScreen;
namespace eng {
class Transform;
}

/// Builds the start screen: background, title and subtitle, a motif of the game's pictures, the loading
/// picture and the error panel with retry and quit.
class InitScreenView {
public:
    /// Builds the screen under the parent; `pictures_` are the levels' finished pictures.
    static InitScreen* Build(eng::Transform* parent_, const std::vector<eng::SpritePtr>& pictures_);
};
