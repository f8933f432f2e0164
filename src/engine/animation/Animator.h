#pragma once

#include "engine/animation/AnimationBehaviour.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/ClipPlayer.h"

#include <string_view>
#include <vector>

namespace eng {

/// Plays the states of a controller on its object's hierarchy, one state per layer. Becoming live
/// (object activated, component enabled) starts every layer's default state from its beginning, unless a
/// state was played while it was not live. A finished clip holds its last pose and its normalized time
/// keeps growing; every live animator writes its pose each frame.
class Animator final : public AnimationBehaviour {
public:
    /// An animator without a controller: it plays nothing until it gets one.
    Animator() : AnimationBehaviour(AnimationGroup::Animators) {}

    /// Sets the states to play and starts each layer's default state. Refused (logged) from inside this
    /// animator's own event or pose hooks.
    void SetController(AnimatorControllerPtr controller);
    /// The controller, or null.
    [[nodiscard]] const AnimatorControllerPtr& controller() const { return _controller; }

    /// Plays a state from a point of its clip (0 = start, 1 = end). `layer` -1 picks the first layer that
    /// holds the state. An unknown state is logged and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);

    /// The state a layer plays now (an empty info for a layer without one).
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// Seconds of the clip a layer plays now; 0 when it plays none.
    [[nodiscard]] float GetCurrentClipLength(int layer) const;
    /// The clip a layer plays now, or null.
    [[nodiscard]] AnimationClipPtr GetCurrentClip(int layer) const;
    /// Layers of the controller (0 without one).
    [[nodiscard]] int layerCount() const { return static_cast<int>(_layers.size()); }
    /// Whether a layer holds a state of that name.
    [[nodiscard]] bool HasState(int layer, std::string_view stateName) const;

    /// Multiplies the time of every layer; below 0 counts as 0 (the pose holds).
    float speed = 1.0f;

protected:
    void Advance(float deltaTime) override;
    void OnStartAnimating() override;

private:
    struct Layer {
        int state = -1;
        ClipPlayer player;
    };

    [[nodiscard]] const AnimatorState* CurrentState(int layer) const;
    void EnterState(std::size_t layer, int state, float normalizedTime);
    void StartDefaultStates();

    AnimatorControllerPtr _controller;
    std::vector<Layer> _layers;
    bool _playedWhileNotLive = false;
    bool _advancing = false;
};

} // namespace eng
