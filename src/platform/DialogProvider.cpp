/*
 * Keeps the single dialog provider in a function-local static, created on first use and never
 * null; Use destroys the previous one, so references from Current end there.
 */
#include "platform/DialogProvider.h"

#include "platform/RecordingNativeDialog.h"

namespace platform {

namespace {

std::unique_ptr<NativeDialog>& Provider() {
    static std::unique_ptr<NativeDialog> provider = std::make_unique<RecordingNativeDialog>();
    return provider;
}

} // namespace

NativeDialog& DialogProvider::Current() {
    return *Provider();
}

void DialogProvider::Use(std::unique_ptr<NativeDialog> provider_) {
    Provider() = provider_ ? std::move(provider_) : std::make_unique<RecordingNativeDialog>();
}

} // namespace platform
