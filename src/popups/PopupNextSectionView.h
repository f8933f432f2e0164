#pragma once

#include "frame/ObjectTemplate.h"

/// Builds the next-section popup: the title, a line on what opens, and the two ways to pay (coins or an
/// advertisement), with the close button at the corner.
class PopupNextSectionView {
public:
    [[nodiscard]] static ObjectTemplate Template();
};
