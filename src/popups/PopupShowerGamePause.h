#pragma once

#include "engine/core/Ref.h"
#include "popups/AnimatorPopup.h"

namespace eng {
class Button;
}

/// The bonus stage's pause. Resume and the back key give the stage back, waiting for a new touch on the
/// catcher, and close the popup.
class PopupShowerGamePause : public AnimatorPopup {
public:
    eng::Ref<eng::Button> buttonResume;

    void NexoAwake() override;
    void AndroidBackButton() override;

private:
    void OnClickResume();
};
