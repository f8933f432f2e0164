#pragma once

#include "platform/Attribution.h"

#include <memory>

namespace platform {

/// Which attribution SDK the game talks to: the sandbox one unless another is installed.
class AttributionProvider {
public:
    [[nodiscard]] static Attribution& Current();
    /// Replaces the SDK (tests); null restores a fresh sandbox.
    static void Use(std::shared_ptr<Attribution> attribution_);
};

} // namespace platform
