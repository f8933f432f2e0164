#pragma once

#include "frame/ObjectTemplate.h"

/// Builds the lack popup: one frame with a heart layout (watch an ad, cancel, go to the shop) and a coin
/// layout (cancel, go to the shop), one shown at a time.
class PopupLackView {
public:
    [[nodiscard]] static ObjectTemplate Template();
};
