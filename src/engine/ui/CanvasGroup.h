#pragma once

#include "engine/core/Behaviour.h"

namespace eng {

/// Fades and gates a subtree of the interface: its alpha multiplies the alpha of everything below;
/// when not interactable, buttons below do not click; when it does not block raycasts, presses pass
/// through its elements.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Stops the effect of canvas groups above this one.
    bool ignoreParentGroups = false;

    /// Alpha of the object through every live canvas group above and on it.
    [[nodiscard]] static float EffectiveAlpha(const Transform* transform);
    /// Whether every live canvas group above and on the object is interactable.
    [[nodiscard]] static bool EffectiveInteractable(const Transform* transform);
    /// Whether every live canvas group above and on the object blocks raycasts.
    [[nodiscard]] static bool EffectiveBlocksRaycasts(const Transform* transform);
};

} // namespace eng
