#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>

namespace eng {
class Image;
}

/// Raised by the skin screen's preview animation as each of its four column buttons pops in: plays the
/// chosen skin's tap effect on that button, so the preview shows how the skin answers a tap. It acts
/// only while the skin screen is the place; elsewhere the preview is not on screen.
class AnimEventSkinEffect : public eng::Behaviour {
public:
    // Set by the builder: the preview's four column pictures.
    std::array<eng::Ref<eng::Image>, 4> arrImagePreview;

    void PlaySkinEffect(int n_);
};
