#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <functional>

namespace eng {
class Animator;
class Transform;
} // namespace eng

/// The small heart-spending animation ("decrease_heart"), one shared object made from the common
/// resources' template, played over whatever spent the heart. Main thread only.
class DecreaseHeartManager {
public:
    static constexpr const char* ANIMATION_STATE = "decrease_heart";

    /// Makes the animation object (hidden), unless it exists. An empty template is logged and the
    /// animation is skipped.
    static void Initialize();
    /// Moves the object under the parent at that local position, shows it and plays the animation, then
    /// calls `onPlay_` (which replaces a callback still pending). Without an animation object the
    /// callback runs at once.
    static void Play(eng::Transform* transParent_, eng::Vector2 vecPosi_, std::function<void()> onPlay_);
    /// End of the animation: hides the object and runs the pending callback once.
    static void OnPlay();

    /// The animator of the animation object; empty before `Initialize` or once the object is gone.
    [[nodiscard]] static eng::Animator* animator() { return _aniDecreaseHeart.Get(); }

private:
    static inline eng::Ref<eng::Animator> _aniDecreaseHeart;
    static inline std::function<void()> _onPlay;
};
