/*
 * Keeps the current network in a function-local static made on first use; do not hold a reference
 * from Current across Use, which may destroy it.
 */
#include "platform/AdNetworkProvider.h"

#include "platform/SandboxAdNetwork.h"

namespace platform {

namespace {
std::shared_ptr<AdNetwork>& Slot() {
    static std::shared_ptr<AdNetwork> network = std::make_shared<SandboxAdNetwork>();
    return network;
}
} // namespace

AdNetwork& AdNetworkProvider::Current() {
    return *Slot();
}

void AdNetworkProvider::Use(std::shared_ptr<AdNetwork> network_) {
    Slot() = network_ ? std::move(network_) : std::make_shared<SandboxAdNetwork>();
}

} // namespace platform
