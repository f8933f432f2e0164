#pragma once

#include "frame/ObjectTemplate.h"

/// The clear popup's template: the group's thumbnail and pixel count, the coins earned, the time display
/// that flies in ("time_clear"), the advertisement's bonus and the two buttons.
class PopupGameClearView {
public:
    [[nodiscard]] static ObjectTemplate Template();
};
