#pragma once

#include "frame/Singleton.h"

#include <functional>
#include <string>

/// Where the bonus stage asks for a rewarded advertisement (the catcher's widen offer, the clear popup's
/// double-up) until the advertising service is part of the game: the service sets `delegateShowRewardAD`
/// (show rewarded unit 0, report "AD" with "reward" = the placement, call back only on a reward). Unset,
/// a request is logged and rewards nothing, as a failed advertisement would.
class RewardedAdLink : public Singleton<RewardedAdLink> {
public:
    using DelegateShowRewardAD =
        std::function<void(const std::string& strPlacement_, std::function<void()> onRewarded_)>;

    DelegateShowRewardAD delegateShowRewardAD;

    void ShowRewardAD(const std::string& strPlacement_, std::function<void()> onRewarded_);
};
