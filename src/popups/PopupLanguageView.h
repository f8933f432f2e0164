#pragma once

#include "frame/ObjectTemplate.h"

/// The language popup's template: a tall frame with its title and close button, and nine language
/// buttons, each name in its own language and font.
class PopupLanguageView {
public:
    [[nodiscard]] static ObjectTemplate Template();
};
