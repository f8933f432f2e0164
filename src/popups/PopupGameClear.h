#pragma once

#include "engine/core/Ref.h"
#include "popups/AnimatorPopup.h"

#include <array>

namespace eng {
class Animator;
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
} // namespace eng

/// Opened when a group is won: the group's thumbnail and pixel count, the time left flying in and turning
/// into coins (ten per whole second), and an advertisement that adds one coin per pixel. Closing goes back
/// to the picture screen through the curtain, which credits the coins there. Winning gives the heart back.
class PopupGameClear : public AnimatorPopup {
public:
    static constexpr const char* TIME_CLEAR_STATE = "time_clear";
    static constexpr int COIN_PER_SECOND = 10;

    // Set in the template.
    eng::Ref<eng::Button> buttonAD;
    eng::Ref<eng::Button> buttonOK;
    eng::Ref<eng::Text> textADCoin;
    eng::Ref<eng::Text> textCoin;
    /// Where reward effects fly from.
    eng::Ref<eng::Transform> transIcon;
    eng::Ref<eng::Text> textPixelCount;
    /// The played group's thumbnail, in the tile game's order.
    std::array<eng::Ref<eng::Image>, 16> arrImagePixel;
    eng::Ref<eng::SceneObject> goTime;
    eng::Ref<eng::Animator> aniMoveTime;
    eng::Ref<eng::Image> imageTime;
    eng::Ref<eng::Text> textSeconds;
    eng::Ref<eng::Text> textMill;

    /// Coins for the seconds left: ten per whole second.
    [[nodiscard]] static int CoinForSeconds(float nRemainSeconds_);

    void NexoAwake() override;
    /// Called by the tile game right after showing the popup.
    void SetData(const std::array<eng::Ref<eng::Image>, 16>& arrImageThumb_, int nPixelCount_,
                 float nRemainSeconds_);
    void OnShow() override;
    /// OK and the back key: closes without the advertisement's coins.
    void Hide() override;
    void OnHide() override;

    [[nodiscard]] int coin() const { return _nCoin; }
    [[nodiscard]] int adCoin() const { return _nADCoin; }

private:
    void CopyTimeDisplay();
    void OnClickAD();
    void OnRewarded();
    void OnTimeCleared();

    int _nADCoin = 0;
    int _nCoin = 0;
};
