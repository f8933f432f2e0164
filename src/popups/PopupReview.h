#pragma once

#include "engine/core/Ref.h"
#include "popups/AnimatorPopup.h"

#include <string>

namespace eng {
class Button;
}

/// Asks the player to rate the game; one button declines, the other opens the game's store page.
class PopupReview : public AnimatorPopup {
public:
    /// The settings key of the application's package id, which names its store page.
    static constexpr const char* PACKAGE_ID_SETTING = "app.packageId";

    // Set in the template.
    eng::Ref<eng::Button> buttonNoThanks;
    eng::Ref<eng::Button> buttonGoMarket;

    /// "market://details?id=PACKAGE" for the package id of the settings.
    [[nodiscard]] static std::string StorePageAddress();

    void NexoAwake() override;

private:
    void OnClickNoThanks();
    void OnClickGoMarket();
};
