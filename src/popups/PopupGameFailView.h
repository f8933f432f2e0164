#pragma once

#include "frame/ObjectTemplate.h"

/// The fail popup's template: the question, the two continue offers (coins and an advertisement), home
/// and retry.
class PopupGameFailView {
public:
    [[nodiscard]] static ObjectTemplate Template();
};
