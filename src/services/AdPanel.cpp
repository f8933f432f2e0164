/*
 * Counts a sandbox ad down and reports whether it was watched to the end. Begin stores the
 * callback, Update lowers the remaining time, and Close or the object's destruction ends in
 * Finish.
 */
#include "services/AdPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "ui/LocalizationText.h"

#include <cmath>

void AdPanel::Begin(const platform::AdShowRequest& request_, std::function<void(bool)> onFinished_) {
    _eFormat = request_.eFormat;
    _nRemainingSeconds = request_.nWatchSeconds;
    _onFinished = std::move(onFinished_);
    Refresh();
}

void AdPanel::Update() {
    if (_nRemainingSeconds <= 0.0f) {
        return;
    }
    // Real time: an ad runs on even while the game is paused or slowed.
    _nRemainingSeconds = std::max(0.0f, _nRemainingSeconds - eng::Time::unscaledDeltaTime());
    Refresh();
}

void AdPanel::Refresh() {
    if (textCountdown) {
        // Rounded up, so 4.2 seconds left shows 5, and 0 is never shown: the text goes empty
        // instead.
        textCountdown->SetText(isWatched() ? std::string()
                                           : std::to_string(static_cast<int>(std::ceil(_nRemainingSeconds))));
    }
    if (buttonClose) {
        buttonClose->gameObject()->SetActive(isWatched() || _eFormat == platform::E_AdFormat::REWARDED);
    }
}

void AdPanel::Close() {
    Finish();
    eng::Destroy(gameObject());
}

void AdPanel::OnDestroy() {
    Finish();
}

void AdPanel::Finish() {
    // The callback is emptied before it runs, so the OnDestroy that follows Close finds nothing to
    // report.
    if (auto onFinished = std::exchange(_onFinished, {})) {
        onFinished(isWatched());
    }
}
