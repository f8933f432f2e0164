/*
 * Hands a request and its callback to the bound delegate; without one it returns early and the
 * callback never runs.
 */
#include "bonus/RewardedAdLink.h"

#include "frame/Debug.h"

void RewardedAdLink::ShowRewardAD(const std::string& strPlacement_, std::function<void()> onRewarded_) {
    if (!delegateShowRewardAD) {
        Debug::LogWarning("no rewarded advertisement service for " + strPlacement_);
        return;
    }
    delegateShowRewardAD(strPlacement_, std::move(onRewarded_));
}
