/*
 * Plays out one ad's life with delayed events. Load, a failed Show and Finish all go through
 * Raise, which runs the listener on the sandbox thread; a good Show hands over to the presenter,
 * whose answer comes back through Finish. Callbacks hold weak pointers, so a pending one does not
 * keep the ad alive, and the ad has to be owned by a shared_ptr for them to find it.
 */
#include "platform/SandboxAd.h"

#include "platform/SandboxThread.h"

namespace platform {

SandboxAd::SandboxAd(Setup setup_, AdEvents events_)
    : _setup(std::move(setup_)), _events(std::move(events_)) {}

void SandboxAd::Load() {
    std::weak_ptr<SandboxAd> weak = weak_from_this();
    Raise(_setup.behaviour.nLoadSeconds, [weak](const AdEvents& events_) {
        if (auto self = weak.lock()) {
            self->AnswerLoad(events_);
        }
    });
}

void SandboxAd::AnswerLoad(const AdEvents& events_) {
    switch (_setup.behaviour.eLoad) {
    case SandboxAdBehaviour::E_Load::FILL:
        _bLoaded = true;
        if (events_.onLoaded) {
            events_.onLoaded();
        }
        return;
    case SandboxAdBehaviour::E_Load::NO_FILL:
        if (events_.onFailedToLoad) {
            events_.onFailedToLoad("no fill");
        }
        return;
    // FAILURE and NONE both end here.
    default:
        if (events_.onFailedToLoad) {
            events_.onFailedToLoad("network error");
        }
        return;
    }
}

void SandboxAd::Show() {
    // The exchange spends the load: one load allows one show, even if that show then fails or two
    // calls race.
    const bool bWasLoaded = _bLoaded.exchange(false);
    if (!bWasLoaded || _setup.behaviour.bShowFails || !_setup.presenter) {
        const std::string strReason = !bWasLoaded ? "ad not ready" : "show failed";
        Raise(0.0f, [strReason](const AdEvents& events_) {
            if (events_.onFailedToShow) {
                events_.onFailedToShow(strReason);
            }
        });
        return;
    }
    const AdShowRequest request{_setup.eFormat, _setup.strUnitId, _setup.behaviour.nWatchSeconds};
    std::weak_ptr<SandboxAd> weak = weak_from_this();
    _setup.presenter->Present(request, [weak](bool bWatchedToEnd_) {
        if (auto self = weak.lock()) {
            self->Finish(bWatchedToEnd_);
        }
    });
}

void SandboxAd::Finish(bool bWatchedToEnd_) {
    const bool bPays = bWatchedToEnd_ && _setup.eFormat == E_AdFormat::REWARDED;
    // Both go in one event, so the reward comes before the close; another format or an ad left
    // early only closes.
    Raise(0.0f, [bPays](const AdEvents& events_) {
        if (bPays && events_.onEarnedReward) {
            events_.onEarnedReward();
        }
        if (events_.onClosed) {
            events_.onClosed();
        }
    });
}

void SandboxAd::Destroy() {
    std::lock_guard guard(_lock);
    _bDestroyed = true;
    _events = {};
}

void SandboxAd::Raise(float nDelaySeconds_, std::function<void(const AdEvents&)> event_) {
    std::weak_ptr<SandboxAd> weak = weak_from_this();
    _setup.thread->Post(nDelaySeconds_, [weak, event = std::move(event_)] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        // Held while the listener runs, which is what makes Destroy on another thread wait.
        std::lock_guard guard(self->_lock);
        if (!self->_bDestroyed) {
            // A copy: the listener may destroy the ad, and with it the events, while one runs.
            const AdEvents events = self->_events;
            event(events);
        }
    });
}

} // namespace platform
