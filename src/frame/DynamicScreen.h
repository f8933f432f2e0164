#pragma once

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace eng {
class Camera;
}

/// Sizes the orthographic camera on its object so the whole 720 × 1280 design area shows: narrower
/// screens keep the full width and show more height, wider ones keep the full height.
class DynamicScreen : public eng::Behaviour {
public:
    /// Hide the camera for the first frame while the size is applied.
    bool refreshEnabled = true;
    static constexpr float PIXELS_TO_UNITS = 1.0f;

    /// The orthographic size for a screen of this many pixels.
    [[nodiscard]] static float OrthographicSizeFor(int screenWidth_, int screenHeight_);

protected:
    void Awake() override;

private:
    eng::Routine CoEnableNextFrame(eng::Camera* camera);
};
