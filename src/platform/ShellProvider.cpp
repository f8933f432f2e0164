/*
 * Keeps one shell for the whole process, created on first use.
 */
#include "platform/ShellProvider.h"

namespace platform {

namespace {

std::unique_ptr<eng::Shell>& Installed() {
    static std::unique_ptr<eng::Shell> shell = std::make_unique<eng::Shell>();
    return shell;
}

} // namespace

eng::Shell& ShellProvider::Current() {
    return *Installed();
}

// The previous shell is destroyed here, so references obtained earlier from Current become
// invalid.
void ShellProvider::Use(std::unique_ptr<eng::Shell> shell_) {
    Installed() = shell_ ? std::move(shell_) : std::make_unique<eng::Shell>();
}

} // namespace platform
