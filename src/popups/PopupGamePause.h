#pragma once

#include "engine/core/Ref.h"
#include "popups/PopupRetryBase.h"

namespace eng {
class Button;
}

/// Opened when the tile game pauses: resume (also the back key), retry or go home.
class PopupGamePause : public PopupRetryBase {
public:
    // Set in the template.
    eng::Ref<eng::Button> buttonResume;

    void NexoAwake() override;
    /// Closing resumes unless home or retry is chosen.
    void Show() override;

protected:
    void ExecuteContinue() override;

private:
    void OnClickResume();
};
