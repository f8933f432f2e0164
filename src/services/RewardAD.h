#pragma once

#include "services/LoadedAD.h"

/// A unit of rewarded ads: the reward is reported only for an ad watched to the end.
class RewardAD : public LoadedAD {
public:
    void ShowAD(Action onRewarded_, Action onFailed_, Action onClosed_);

protected:
    [[nodiscard]] platform::E_AdFormat Format() const override { return platform::E_AdFormat::REWARDED; }
    [[nodiscard]] platform::AdEvents Events() override;

private:
    Action _onRewarded;
};
