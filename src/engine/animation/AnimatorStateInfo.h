#pragma once

#include "engine/animation/AnimatorController.h"

#include <string_view>

namespace eng {

/// What a layer of an animator plays now. Holds its controller, so the names stay valid as long as the
/// info is kept.
struct AnimatorStateInfo {
    AnimatorControllerPtr controller;
    std::string_view layerName;
    std::string_view name; // empty when the layer plays nothing
    /// Seconds played over the clip's length: keeps growing past 1 (a looping clip's second cycle reads
    /// 1.x, a finished clip keeps counting).
    float normalizedTime = 0.0f;
    /// Seconds the state takes at speed 1 (clip length over the state's speed).
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    /// True for the state's name, or "Layer Name.state" with its layer's name.
    [[nodiscard]] bool IsName(std::string_view stateName) const;
};

} // namespace eng
