#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// What the game asks of the desktop: open an address in the browser, and quit.
class Shell {
public:
    /// Starts a program with the given arguments (the first is the program); true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;

    /// Opens addresses with `xdg-open`, started by SpawnDetached.
    Shell();
    /// Opens addresses through `launcher` (tests record what would run).
    explicit Shell(Launcher launcher);

    /// Opens an http(s) address in the browser; a store address ("market://details?id=PKG") opens the
    /// store's web page. Any other scheme is refused. False (logged) when refused or nothing started.
    bool OpenURL(std::string_view url);
    /// Opens a local folder in the desktop's file manager; false (logged) when it is not a folder or
    /// nothing started.
    bool OpenFolder(const std::string& path);
    /// The address the browser is given for `url`, or none when it is refused.
    [[nodiscard]] static std::optional<std::string> BrowserAddress(std::string_view url);

    /// Asks the main loop to end after the current frame.
    void RequestQuit() { _quitRequested.store(true); }
    /// True once a quit was requested.
    [[nodiscard]] bool IsQuitRequested() const { return _quitRequested.load(); }

    /// Starts a program detached from this process (it is not waited for and leaves no zombie), by
    /// fork and exec: arguments go to the program as they are, never through a shell. True when the
    /// program was found and executed.
    static bool SpawnDetached(const std::vector<std::string>& arguments);

private:
    Launcher _launcher;
    std::atomic<bool> _quitRequested{false};
};

} // namespace eng
