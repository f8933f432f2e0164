#pragma once

#include "engine/platform/Shell.h"

#include <memory>

namespace platform {

/// The desktop shell the game opens addresses with (store page, web pages): `xdg-open` by default;
/// tests install one whose launcher records what would run.
class ShellProvider {
public:
    [[nodiscard]] static eng::Shell& Current();
    /// Replaces the shell; null restores the desktop's.
    static void Use(std::unique_ptr<eng::Shell> shell_);
};

} // namespace platform
