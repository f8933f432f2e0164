#pragma once

#include "platform/NativeDialog.h"

#include <memory>

namespace platform {

/// Which native-dialog provider the game talks to: the desktop's message box once the program installs
/// it, else a stand-in that answers the first button, so headless runs never block on a window.
class DialogProvider {
public:
    [[nodiscard]] static NativeDialog& Current();
    /// Replaces the provider (the program in a window; tests with a recording stand-in); null restores
    /// the default stand-in.
    static void Use(std::unique_ptr<NativeDialog> provider_);
};

} // namespace platform
