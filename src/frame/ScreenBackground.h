#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/Sprite.h"

#include <functional>

/// Keeps its object's rectangle (centred in its canvas) the size of all the screen shows, so a
/// background reaches every edge at any window shape. With `makePicture`, the picture of the object's
/// image is made anew for that size, so a pattern keeps its scale instead of stretching. Applied before
/// its first frame (so the fields set after it was added count) and again whenever the screen changes
/// size.
class ScreenBackground : public eng::Behaviour {
public:
    /// Makes the picture for a rectangle of this many design units; empty = the image keeps its own.
    std::function<eng::SpritePtr(eng::Vector2 size_)> makePicture;

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();

    int _nWidth = 0;
    int _nHeight = 0;
};
