#pragma once

#include "services/LoadedAD.h"

/// A unit of full-screen ads between screens.
class InterstitialAD : public LoadedAD {
public:
    void ShowAD(Action onFailed_, Action onClosed_) { Show(std::move(onFailed_), std::move(onClosed_)); }

protected:
    [[nodiscard]] platform::E_AdFormat Format() const override { return platform::E_AdFormat::INTERSTITIAL; }
};
