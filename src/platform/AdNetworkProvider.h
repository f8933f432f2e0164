#pragma once

#include "platform/AdNetwork.h"

#include <memory>

namespace platform {

/// Which ads SDK the game talks to: the sandbox network unless another is installed.
class AdNetworkProvider {
public:
    [[nodiscard]] static AdNetwork& Current();
    /// Replaces the network (tests with their own sandbox); null restores the default sandbox.
    static void Use(std::shared_ptr<AdNetwork> network_);
};

} // namespace platform
