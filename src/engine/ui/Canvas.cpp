/*
 * Finds the canvas whose sorting order a nested canvas draws with, by climbing the parents until
 * one overrides sorting or the top is reached.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Transform.h"

namespace eng {

const Canvas* Canvas::SortingRoot() const {
    const Canvas* root = this;
    if (overrideSorting) {
        return root;
    }
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (const auto* canvas = t->gameObject()->GetComponent<Canvas>()) {
            if (canvas->isActiveAndEnabled()) {
                // Each live canvas replaces the one found below it.
                root = canvas;
                if (canvas->overrideSorting) {
                    break;
                }
            }
        }
    }
    return root;
}

int Canvas::EffectiveSortingOrder() const {
    return SortingRoot()->sortingOrder;
}

} // namespace eng
