#pragma once

#include "platform/AdNetwork.h"

#include <functional>
#include <string>

namespace platform {

/// What the screen shows of one advertisement.
struct AdShowRequest {
    E_AdFormat eFormat = E_AdFormat::NONE;
    std::string strUnitId;
    /// How long the ad runs before it counts as watched (rewarded) or may be closed (interstitial).
    float nWatchSeconds = 0.0f;
};

/// Draws a sandbox advertisement over the game. The network sits below the interface kit, so the layer
/// that has the kit supplies the drawing; the network only learns how the ad ended.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    /// Shows the ad on the main thread; `onFinished_(bWatchedToEnd)` runs once, when the player closes it.
    virtual void Present(const AdShowRequest& request_, std::function<void(bool)> onFinished_) = 0;
};

} // namespace platform
