#pragma once

#include "frame/ObjectTemplate.h"

/// The pause popup's template: resume, home and retry.
class PopupGamePauseView {
public:
    [[nodiscard]] static ObjectTemplate Template();
};
