/*
 * Combines the canvas groups on an object and its parents into one alpha and two yes/no answers.
 * The three queries share one upward walk and start from neutral values, so an object with no live
 * group gets 1 or true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Transform.h"

namespace eng {

namespace {
// Walks the live groups from the object up, stopping after one that ignores its parents.
template <typename Fn> void ForEachGroup(const Transform* transform, Fn&& fn) {
    for (const Transform* t = transform; t; t = t->parent()) {
        for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) {
                continue;
            }
            // Runs before the ignoreParentGroups test, so a group that shuts out its parents still
            // counts itself.
            fn(*group);
            if (group->ignoreParentGroups) {
                return;
            }
        }
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const Transform* transform) {
    float alpha = 1.0f;
    // Nested alphas multiply: 0.5 inside 0.5 gives 0.25.
    ForEachGroup(transform, [&alpha](const CanvasGroup& group) { alpha *= group.alpha; });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const Transform* transform) {
    bool interactable = true;
    ForEachGroup(transform,
                 [&interactable](const CanvasGroup& group) { interactable &= group.interactable; });
    return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Transform* transform) {
    bool blocks = true;
    ForEachGroup(transform, [&blocks](const CanvasGroup& group) { blocks &= group.blocksRaycasts; });
    return blocks;
}

} // namespace eng
