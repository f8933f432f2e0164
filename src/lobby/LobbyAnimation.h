#pragma once

#include "engine/animation/AnimationClip.h"

#include <initializer_list>

namespace eng {
class Animator;
class SceneObject;
} // namespace eng

/// The lobby's animators, built in code: an idle state first, then the given clips by their names.
class LobbyAnimation {
public:
    static eng::Animator* Add(eng::SceneObject* object_, std::initializer_list<eng::AnimationClipPtr> clips_);
    /// A pop: from nothing past full size and back, with the group fading in.
    [[nodiscard]] static eng::AnimationClipPtr Pop(const std::string& strName_, float nSeconds_);
};
