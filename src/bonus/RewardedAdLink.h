#pragma once

#include "frame/Singleton.h"

#include <functional>
#include <string>

/// Where the bonus stage asks for a rewarded advertisement (the catcher's widen offer, the clear popup's
/// double-up): the bonus module binds `delegateShowRewardAD` to the advertising service (tests bind
/// their own). Unset, a request is logged and rewards nothing, as a failed advertisement would.
class RewardedAdLink : public Singleton<RewardedAdLink> {
public:
    using DelegateShowRewardAD =
        std::function<void(const std::string& strPlacement_, std::function<void()> onRewarded_)>;

    DelegateShowRewardAD delegateShowRewardAD;

    void ShowRewardAD(const std::string& strPlacement_, std::function<void()> onRewarded_);
};
