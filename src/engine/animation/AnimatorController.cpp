/*
 * Builds and searches the layered lists of states that an animator plays. AddState and
 * SetDefaultState both look names up through FindState, so a name is unique within its layer but
 * may recur in another one. States are only appended, so an index found earlier still points at
 * the same state after more are added.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/core/Log.h"

#include <utility>

namespace eng {

namespace {
constexpr const char* kAnimatorControllerModule = "eng.Animator";
} // namespace

AnimatorController::AnimatorController() {
    _layers.push_back({"Base Layer", {}, -1});
}

int AnimatorController::AddLayer(std::string name) {
    _layers.push_back({std::move(name), {}, -1});
    return layerCount() - 1;
}

AnimatorController& AnimatorController::AddState(std::string name, AnimationClipPtr clip, float speed,
                                                 int layer) {
    if (!IsLayer(layer)) {
        Log::Error(kAnimatorControllerModule,
                   "no layer " + std::to_string(layer) + " for state '" + name + "'");
        return *this;
    }
    // FindState returns the first match, so a second state of the same name could not be reached
    // by name.
    if (FindState(layer, name) >= 0) {
        Log::Error(kAnimatorControllerModule,
                   "state '" + name + "' is already in layer " + std::to_string(layer));
        return *this;
    }
    AnimatorLayer& target = _layers[static_cast<std::size_t>(layer)];
    target.states.push_back({std::move(name), std::move(clip), speed});
    // Only the first state replaces the -1 of a new layer, and it sits at index 0; later states
    // leave the default alone.
    if (target.defaultState < 0) {
        target.defaultState = 0;
    }
    return *this;
}

bool AnimatorController::SetDefaultState(std::string_view name, int layer) {
    const int state = IsLayer(layer) ? FindState(layer, name) : -1;
    // On failure the layer keeps the default it had.
    if (state < 0) {
        Log::Error(kAnimatorControllerModule,
                   "no state '" + std::string(name) + "' in layer " + std::to_string(layer));
        return false;
    }
    _layers[static_cast<std::size_t>(layer)].defaultState = state;
    return true;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    if (!IsLayer(layer)) {
        return -1;
    }
    const auto& states = _layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindLayerOfState(std::string_view name) const {
    // The lowest layer wins: a name held by layers 1 and 2 gives 1.
    for (int layer = 0; layer < layerCount(); ++layer) {
        if (FindState(layer, name) >= 0) {
            return layer;
        }
    }
    return -1;
}

} // namespace eng
