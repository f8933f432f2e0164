#pragma once

#include "platform/Store.h"

#include <memory>

namespace platform {

/// Which store SDK the game talks to: the sandbox store unless another is installed.
class StoreProvider {
public:
    [[nodiscard]] static std::shared_ptr<Store> Current();
    /// Replaces the store (tests with their own sandbox); null restores a fresh default sandbox.
    static void Use(std::shared_ptr<Store> store_);
};

} // namespace platform
