/*
 * Runs a controller's states, with one clip player and one current state index per layer. Setting
 * a controller rebuilds the layers and enters their default states, while a play request looks up
 * a state and enters it at a chosen point. Each frame advances the layers in order, scaled by the
 * animator's speed and the state's own. State queries read the same layer data and return empty
 * results when there is no current state.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>
#include <utility>

namespace eng {

namespace {
constexpr const char* kAnimatorModule = "eng.Animator";

// A clip of no length still ends: its normalized time runs over this span, so it passes 1 at once.
constexpr float kShortestLength = 1.0e-3f;

// A state may have no clip; it counts as having no length.
float ClipLength(const AnimationClipPtr& clip) {
    return clip ? clip->length() : 0.0f;
}

// Clears the flag however the advance ends.
class AdvancingScope {
public:
    explicit AdvancingScope(bool& flag) : _flag(flag) { _flag = true; }
    ~AdvancingScope() { _flag = false; }
    AdvancingScope(const AdvancingScope&) = delete;
    AdvancingScope& operator=(const AdvancingScope&) = delete;

private:
    bool& _flag;
};
} // namespace

void Animator::SetController(AnimatorControllerPtr controller) {
    // Rebuilding the layers would destroy the player whose advance is still running, for instance
    // when a clip event calls this.
    if (_advancing) {
        Log::Error(kAnimatorModule, "'" + name() + "' cannot change its controller while it animates");
        return;
    }
    _controller = std::move(controller);
    _layers.clear();
    _layers.resize(_controller ? static_cast<std::size_t>(_controller->layerCount()) : 0);
    StartDefaultStates();
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!_controller) {
        Log::Error(kAnimatorModule,
                   "'" + name() + "' has no controller to play '" + std::string(stateName) + "'");
        return;
    }
    // A negative layer means the controller picks the layer that holds the state.
    const int target = layer < 0 ? _controller->FindLayerOfState(stateName) : layer;
    // A layer past the end is treated like an unknown state, so both reach the same error below.
    const int state = target < layerCount() ? _controller->FindState(target, stateName) : -1;
    if (state < 0) {
        Log::Error(kAnimatorModule, "'" + name() + "' has no state '" + std::string(stateName) + "'" +
                                        (layer < 0 ? "" : " in layer " + std::to_string(layer)));
        return;
    }
    EnterState(static_cast<std::size_t>(target), state, normalizedTime);
    // Remembers the request so that becoming live does not replace the chosen state with the
    // default one.
    if (!IsLive()) {
        _playedWhileNotLive = true;
    }
}

const AnimatorState* Animator::CurrentState(int layer) const {
    // The index is checked against the animator's own layers and the controller's, because both
    // are read below.
    if (!_controller || layer < 0 || layer >= layerCount() || layer >= _controller->layerCount()) {
        return nullptr;
    }
    const int state = _layers[static_cast<std::size_t>(layer)].state;
    const auto& states = _controller->layer(layer).states;
    return state >= 0 && state < static_cast<int>(states.size()) ? &states[static_cast<std::size_t>(state)]
                                                                 : nullptr;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    // Without a controller the result is empty and nothing is logged; only a bad index on an
    // existing controller is an error.
    if (_controller && (layer < 0 || layer >= layerCount())) {
        Log::Error(kAnimatorModule, "'" + name() + "' has no layer " + std::to_string(layer));
        return info;
    }
    const AnimatorState* state = CurrentState(layer);
    if (!state) {
        return info;
    }
    const float length = ClipLength(state->clip);
    info.controller = _controller;
    info.layerName = _controller->layer(layer).name;
    info.name = state->name;
    // Not wrapped, so it counts cycles: 0.5 s into a 0.25 s clip gives 2.
    info.normalizedTime = static_cast<float>(_layers[static_cast<std::size_t>(layer)].player.time() /
                                             std::max(length, kShortestLength));
    // The length as played at the state's speed: a 1 s clip at speed 2 reports 0.5. A speed of
    // zero or below reports the plain clip length, which also avoids dividing by zero.
    info.length = state->speed > 0.0f ? length / state->speed : length;
    info.speed = state->speed;
    info.loop = state->clip && state->clip->isLooping();
    return info;
}

float Animator::GetCurrentClipLength(int layer) const {
    const AnimatorState* state = CurrentState(layer);
    return state ? ClipLength(state->clip) : 0.0f;
}

AnimationClipPtr Animator::GetCurrentClip(int layer) const {
    const AnimatorState* state = CurrentState(layer);
    return state ? state->clip : nullptr;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    return _controller && _controller->FindState(layer, stateName) >= 0;
}

void Animator::EnterState(std::size_t layer, int state, float normalizedTime) {
    const AnimatorState& entered =
        _controller->layer(static_cast<int>(layer)).states[static_cast<std::size_t>(state)];
    _layers[layer].state = state;
    // Turns normalized time into seconds with the same minimum length that the state info divides
    // by, so the two agree. Starting a 2 s clip at 0.25 puts the player at 0.5 s.
    _layers[layer].player.Start(entered.clip, static_cast<double>(normalizedTime) *
                                                  std::max(ClipLength(entered.clip), kShortestLength));
}

void Animator::StartDefaultStates() {
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        const int state = _controller->layer(static_cast<int>(i)).defaultState;
        if (state >= 0) {
            EnterState(i, state, 0.0f);
        } else {
            // A layer without a default state plays nothing until a state is entered.
            _layers[i].state = -1;
            _layers[i].player.Clear();
        }
    }
}

void Animator::OnStartAnimating() {
    // The exchange reads and clears the flag in one step, so an earlier play request is honoured
    // once; the next time the component becomes live, the defaults start again.
    if (!std::exchange(_playedWhileNotLive, false) && _controller) {
        StartDefaultStates();
    }
}

void Animator::Advance(float deltaTime) {
    if (!_controller) {
        return;
    }
    AdvancingScope scope(_advancing);
    // A negative speed holds the pose instead of running backwards.
    const double scaled = std::max(0.0f, deltaTime * speed);
    // Liveness is checked before each layer, since a callback in one layer may disable the
    // component and the remaining layers must then not advance.
    for (std::size_t i = 0; i < _layers.size() && IsLive(); ++i) {
        // Looked up afresh for each layer, so a state entered by an earlier layer's callback
        // already uses its own speed.
        const AnimatorState* state = CurrentState(static_cast<int>(i));
        const double stateSpeed = state ? std::max(0.0f, state->speed) : 1.0;
        _layers[i].player.Advance(scaled * stateSpeed, *this);
    }
}

} // namespace eng
