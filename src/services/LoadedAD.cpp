/*
 * Keeps one ad ready ahead of use: Request creates it and starts its load, Show presents it, and
 * the handlers wired in Events clear the loading flag and run the caller's callbacks. The lock
 * guards the ad pointer and the stored callbacks, and is released before an ad is shown or a
 * callback runs. A close leads straight to the next request, while a failed load waits for the
 * next show or id.
 */
#include "services/LoadedAD.h"

#include "frame/Debug.h"
#include "platform/AdNetworkProvider.h"

LoadedAD::~LoadedAD() {
    if (_ad) {
        _ad->Destroy();
    }
}

void LoadedAD::SetAdUnitID(const std::string& strID_) {
    // Clears the flag first, since a load still running for the old id would make Request return
    // early.
    ResetForAD();
    ADMobUnit::SetAdUnitID(strID_);
    Request();
}

bool LoadedAD::isLoaded() {
    return CurrentAd() && CurrentAd()->IsLoaded();
}

std::shared_ptr<platform::Ad> LoadedAD::CurrentAd() {
    std::lock_guard guard(_lock);
    return _ad;
}

void LoadedAD::Request() {
    // The id is checked first, so a refused id leaves the flag clear; the exchange then lets just
    // one of two racing callers through.
    if (!CheckUnitID() || _bLoadingAD.exchange(true)) {
        return;
    }
    std::shared_ptr<platform::Ad> ad =
        platform::AdNetworkProvider::Current().CreateAd(Format(), _strAdUnitId, Events());
    std::shared_ptr<platform::Ad> previous;
    {
        std::lock_guard guard(_lock);
        previous = std::exchange(_ad, ad);
    }
    // Outside the lock: destroying waits for an event of the old ad that may itself want the lock.
    if (previous) {
        previous->Destroy();
    }
    ad->Load();
}

platform::AdEvents LoadedAD::Events() {
    platform::AdEvents events;
    events.onLoaded = [this] { ResetForAD(); };
    events.onFailedToLoad = [this](const std::string& strReason_) {
        ResetForAD();
        Debug::LogWarning("ad load failed (" + _strAdUnitId + "): " + strReason_);
    };
    events.onClosed = [this] {
        ResetForAD();
        Request();
        Run(_onClosed);
    };
    events.onFailedToShow = [this](const std::string& strReason_) {
        ResetForAD();
        Debug::LogWarning("ad show failed (" + _strAdUnitId + "): " + strReason_);
        Run(_onFailed);
    };
    return events;
}

void LoadedAD::Show(Action onFailed_, Action onClosed_) {
    {
        std::lock_guard guard(_lock);
        _onFailed = std::move(onFailed_);
        _onClosed = std::move(onClosed_);
    }
    std::shared_ptr<platform::Ad> ad = CurrentAd();
    if (ad && ad->IsLoaded()) {
        ad->Show();
        return;
    }
    Run(_onFailed);
    Request();
}

void LoadedAD::Run(const Action& callback_) {
    Action action;
    {
        // Works on a copy, so the callback may call Show again, which takes the lock and replaces
        // the stored one, while it is still running.
        std::lock_guard guard(_lock);
        action = callback_;
    }
    if (action) {
        action();
    }
}
