#pragma once

#include "engine/core/Ref.h"
#include "popups/AnimatorPopup.h"

namespace eng {
class Button;
class Text;
class Transform;
} // namespace eng

/// The bonus stage's clear: counts up the coins caught, flies them to the goods bar once it has opened,
/// and offers to double them with a rewarded advertisement. Closing it hides the stage.
class PopupShowerGameClear : public AnimatorPopup {
public:
    /// The advertisement placement reported for the double-up.
    static constexpr const char* AD_PLACEMENT = "popup_shower_game_clear";

    eng::Ref<eng::Button> buttonAD;
    eng::Ref<eng::Button> buttonOK;
    eng::Ref<eng::Text> textADCoin;
    eng::Ref<eng::Text> textCoin;
    /// Where the reward flights start.
    eng::Ref<eng::Transform> transIcon;

    void NexoAwake() override;
    /// The coins caught in the stage; call right after showing.
    void SetData(int nCoin_);
    void OnShow() override;
    void Hide() override;
    void OnHide() override;

    [[nodiscard]] int coin() const { return _nCoin; }
    [[nodiscard]] int adCoin() const { return _nADCoin; }

private:
    void OnClickAD();
    void OnRewarded();
    void ExecuteOnShow();
    void OnHideDoSomeThing();
    [[nodiscard]] eng::Vector2 IconPosition() const;

    int _nADCoin = 0;
    int _nCoin = 0;
};
