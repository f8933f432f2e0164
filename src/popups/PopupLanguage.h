#pragma once

#include "engine/core/Ref.h"
#include "popups/AnimatorPopup.h"

#include <array>

namespace eng {
class Button;
class SceneObject;
} // namespace eng

/// The language choice: nine buttons, one per interface language, each with its selection mark. A
/// choice applies at once (language, fonts, every localized label on screen) and the popup stays open;
/// screens that build texts in code follow the font manager's change themselves.
class PopupLanguage : public AnimatorPopup {
public:
    static constexpr int LANGUAGE_COUNT = 9;

    // Set in the template.
    eng::Ref<eng::Button> buttonClose;
    std::array<eng::Ref<eng::Button>, LANGUAGE_COUNT> arrButtonLanguage;
    std::array<eng::Ref<eng::SceneObject>, LANGUAGE_COUNT> arrImageSelect;

    void Show() override;
    /// The button of the current language; a language outside the nine gives English (0).
    [[nodiscard]] static int GetIndex();
    /// Hides every mark, then shows the current language's.
    void SetSelectImage();
    /// Applies the language of button `nIndex_` (an index outside the nine keeps the current one, and
    /// re-applies its fonts and texts).
    void OnClickLanguage(int nIndex_);

    void NexoAwake() override;

private:
    void OnClickClose();
};
