#pragma once

#include "engine/animation/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// A named state of an animator layer: the clip it plays (may be null: an empty state that holds no
/// pose) and its speed multiplier.
struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;
    float speed = 1.0f;
};

/// A layer of states with its default state (index, -1 while the layer has none). Later layers write
/// over the properties earlier ones animate.
struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = -1;
};

/// The states an animator can play, grouped in layers. Layer 0 ("Base Layer") always exists; the first
/// state added to a layer is its default until another is named. Shared by every animator using it:
/// finish it before handing it out.
class AnimatorController {
public:
    /// A controller with only its empty base layer.
    AnimatorController();

    /// Adds an empty layer; returns its index.
    int AddLayer(std::string name);
    /// Adds a state to a layer. A duplicate name in the layer or a bad layer is logged and ignored.
    AnimatorController& AddState(std::string name, AnimationClipPtr clip, float speed = 1.0f, int layer = 0);
    /// Names a layer's default state; false (logged) when unknown.
    bool SetDefaultState(std::string_view name, int layer = 0);

    /// At least 1: the base layer.
    [[nodiscard]] int layerCount() const { return static_cast<int>(_layers.size()); }
    /// The layer at an index; call with 0..layerCount()-1.
    [[nodiscard]] const AnimatorLayer& layer(int index) const {
        return _layers.at(static_cast<std::size_t>(index));
    }
    /// Index of a state in a layer, or -1.
    [[nodiscard]] int FindState(int layer, std::string_view name) const;
    /// The first layer holding a state of that name, or -1.
    [[nodiscard]] int FindLayerOfState(std::string_view name) const;

private:
    [[nodiscard]] bool IsLayer(int layer) const { return layer >= 0 && layer < layerCount(); }

    std::vector<AnimatorLayer> _layers;
};

/// Controllers are shared between animators.
using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

} // namespace eng
