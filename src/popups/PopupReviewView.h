#pragma once

#include "frame/ObjectTemplate.h"

/// The review popup's template: five stars, the question, a line of thanks and the two buttons.
class PopupReviewView {
public:
    [[nodiscard]] static ObjectTemplate Template();
};
