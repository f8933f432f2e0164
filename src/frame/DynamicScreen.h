#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/routine/Routine.h"

namespace eng {
class Camera;
}

/// Sizes the orthographic camera on its object so the whole 720 × 1280 design area shows: narrower
/// screens keep the full width and show more height, wider ones keep the full height. Applied when it
/// wakes and again whenever the screen changes size (a window resized).
class DynamicScreen : public eng::Behaviour {
public:
    /// Hide the camera for the first frame while the size is applied.
    bool refreshEnabled = true;
    static constexpr float PIXELS_TO_UNITS = 1.0f;

    /// The orthographic size for a screen of this many pixels.
    [[nodiscard]] static float OrthographicSizeFor(int screenWidth_, int screenHeight_);
    /// What a screen of this many pixels shows, in design units: the design area widened or heightened
    /// to the screen's shape (the interface's canvas shows the same).
    [[nodiscard]] static eng::Vector2 VisibleSize(int screenWidth_, int screenHeight_);

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply(eng::Camera* camera);
    eng::Routine CoEnableNextFrame(eng::Camera* camera);

    int _nWidth = 0;
    int _nHeight = 0;
};
