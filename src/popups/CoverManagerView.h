#pragma once

#include "frame/ObjectTemplate.h"

/// The input cover's template: a canvas over every popup, a dimming plate that takes every press, and
/// the nine-cell loading picture on a dark plate.
class CoverManagerView {
public:
    /// Drawn over the popups and the toast's canvas below it.
    static constexpr int SORTING_ORDER = 960;

    [[nodiscard]] static ObjectTemplate Template();
};
