#pragma once

#include "engine/core/Behaviour.h"

namespace eng {

/// Root of a piece of interface drawn over the world, in design units (720 × 1280, origin at the centre).
/// Canvases draw in ascending sorting order; a canvas nested in another draws inside its parent's order
/// unless it overrides the sorting.
class Canvas : public Behaviour {
public:
    int sortingOrder = 0;
    /// For a nested canvas: use its own sorting order instead of its parent canvas's place.
    bool overrideSorting = false;

    /// The order this canvas draws at (its own, or that of the nearest canvas above it that sorts).
    [[nodiscard]] int EffectiveSortingOrder() const;
    /// The canvas this one draws with (itself when it is a root or overrides sorting).
    [[nodiscard]] const Canvas* SortingRoot() const;
};

} // namespace eng
