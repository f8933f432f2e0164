#pragma once

#include "frame/ObjectTemplate.h"

/// The bonus pause popup's template: the title ribbon, a word on the goal, and resume.
class PopupShowerGamePauseView {
public:
    [[nodiscard]] static ObjectTemplate Template();
};
