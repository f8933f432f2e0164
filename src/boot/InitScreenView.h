#pragma once

class CommonResource;
class InitScreen;
namespace eng {
class Transform;
}

/// Builds the start screen: background, title and subtitle, a motif of the game's pictures, the loading
/// picture and the error panel with retry and quit.
class InitScreenView {
public:
    /// Builds the screen under the parent; its motif shows three levels' finished pictures.
    static InitScreen* Build(eng::Transform* parent_, CommonResource& resources_);
};
