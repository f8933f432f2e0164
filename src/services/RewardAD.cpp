/*
 * Adds a reward callback to the base ad's flow. It is stored under the base's lock before Show
 * starts, so the reward event finds it in place.
 */
#include "services/RewardAD.h"

void RewardAD::ShowAD(Action onRewarded_, Action onFailed_, Action onClosed_) {
    {
        std::lock_guard guard(_lock);
        _onRewarded = std::move(onRewarded_);
    }
    Show(std::move(onFailed_), std::move(onClosed_));
}

platform::AdEvents RewardAD::Events() {
    platform::AdEvents events = LoadedAD::Events();
    events.onEarnedReward = [this] {
        ResetForAD();
        Run(_onRewarded);
    };
    return events;
}
