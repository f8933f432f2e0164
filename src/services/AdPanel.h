#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "platform/AdPresenter.h"

#include <functional>

namespace eng {
class Button;
class SceneObject;
} // namespace eng
class LocalizationText;

/// The sandbox's house advertisement over the whole screen: a countdown, then the ad counts as watched.
/// A rewarded ad can be closed at any time (early, it pays nothing); an interstitial's close button
/// appears when the countdown ends. Closing, or the panel going with its scene, reports once.
class AdPanel : public eng::Behaviour {
public:
    // Set by the builder.
    eng::Ref<LocalizationText> textCountdown;
    eng::Ref<eng::Button> buttonClose;

    void Begin(const platform::AdShowRequest& request_, std::function<void(bool)> onFinished_);
    [[nodiscard]] float remainingSeconds() const { return _nRemainingSeconds; }
    [[nodiscard]] bool isWatched() const { return _nRemainingSeconds <= 0.0f; }
    /// Ends the ad as the close button does.
    void Close();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    void Finish();

    platform::E_AdFormat _eFormat = platform::E_AdFormat::NONE;
    float _nRemainingSeconds = 0.0f;
    std::function<void(bool)> _onFinished;
};
