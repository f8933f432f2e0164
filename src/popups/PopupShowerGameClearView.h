#pragma once

#include "frame/ObjectTemplate.h"

/// The bonus clear popup's template: the title ribbon, the coin with the count caught, the double-up
/// button with its advertisement mark and amount, and OK.
class PopupShowerGameClearView {
public:
    [[nodiscard]] static ObjectTemplate Template();
};
