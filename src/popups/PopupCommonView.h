#pragma once

#include "frame/ObjectTemplate.h"

/// The common popup's template: its small and large frames, each with a close button, a single button
/// and a cancel/apply pair, and the one message label.
class PopupCommonView {
public:
    [[nodiscard]] static ObjectTemplate Template();
};
