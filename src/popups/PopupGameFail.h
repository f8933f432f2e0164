#pragma once

#include "engine/core/Ref.h"
#include "popups/PopupRetryBase.h"

namespace eng {
class Button;
class CanvasGroup;
class Text;
} // namespace eng

/// Opened when the tile game fails: continue for coins (any number of times) or, once per play, for a
/// rewarded advertisement; retry or go home as the retry base does. The back key goes home.
class PopupGameFail : public PopupRetryBase {
public:
    /// Alpha of the advertisement continue once it was used in this play.
    static constexpr float DIMMED_ALPHA = 0.5f;

    // Set in the template.
    eng::Ref<eng::Button> buttonADContinue;
    eng::Ref<eng::Button> buttonCoinContinue;
    eng::Ref<eng::Text> textContinueCoin;
    eng::Ref<eng::CanvasGroup> groupADButton;

    void NexoAwake() override;
    void Show() override;

protected:
    void ExecuteContinue() override;

private:
    void OnClickADContinue();
    void OnClickCoinContinue();
    void OnRewardedContinue();
    void Continue();
};
