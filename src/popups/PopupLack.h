#pragma once

#include "engine/core/Ref.h"
#include "popups/AnimatorPopup.h"

#include <functional>

namespace eng {
class Button;
class SceneObject;
} // namespace eng

/// Tells the player that hearts or coins are missing and sends them to the shop; for hearts it also
/// offers one heart for a rewarded advertisement, which goes straight to the caller's continuation (a
/// retry, a start) when there is one, or flies to the goods bar when there is none.
class PopupLack : public AnimatorPopup {
public:
    enum class E_Type { NONE = 0, HEART = 1, COIN = 2 };
    using Action = std::function<void()>;

    // Set in the template.
    eng::Ref<eng::SceneObject> goHeart;
    eng::Ref<eng::SceneObject> goCoin;
    eng::Ref<eng::SceneObject> goHeartIcon;
    eng::Ref<eng::Button> buttonHeartShop;
    eng::Ref<eng::Button> buttonHeartCancel;
    eng::Ref<eng::Button> buttonHeartAD;
    eng::Ref<eng::Button> buttonCoinShop;
    eng::Ref<eng::Button> buttonCoinCancel;

    /// Opens the popup for the type; `onRewardHeart_` (hearts only) runs after a heart earned here.
    static PopupLack* Open(E_Type eType_, Action onRewardHeart_ = {});

    void NexoAwake() override;
    /// Shows the layout of the type and plays the lack sound.
    void SetData(E_Type eType_);
    /// For hearts: the layout, and what to run after a rewarded heart; for coins it does nothing.
    void SetData(E_Type eType_, Action onRewardHeart_);
    /// Forgets the continuation, then closes with the animation.
    void Hide() override;

    [[nodiscard]] E_Type eType() const { return _eType; }

private:
    void OnClickShop();
    void OnClickHeartAD();
    void OnRewardedHeart();

    E_Type _eType = E_Type::NONE;
    Action _onRewardHeart;
};
