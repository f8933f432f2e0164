/*
 * Keeps the current attribution SDK in a function-local static made on first use. Use drops the
 * slot's share of the old one, so fetch Current again afterwards.
 */
#include "platform/AttributionProvider.h"

#include "platform/SandboxAttribution.h"

namespace platform {

namespace {
std::shared_ptr<Attribution>& AttributionSlot() {
    static std::shared_ptr<Attribution> attribution = std::make_shared<SandboxAttribution>();
    return attribution;
}
} // namespace

Attribution& AttributionProvider::Current() {
    return *AttributionSlot();
}

void AttributionProvider::Use(std::shared_ptr<Attribution> attribution_) {
    AttributionSlot() = attribution_ ? std::move(attribution_) : std::make_shared<SandboxAttribution>();
}

} // namespace platform
