#pragma once

#include <string>
#include <vector>

namespace platform {

/// A native alert: an optional title, a message and one or two buttons, first button first.
struct DialogRequest {
    std::string strTitle;
    std::string strMessage;
    std::vector<std::string> listButton;
};

/// The operating system's modal alert dialogs. A provider shows one dialog at a time and answers the
/// index of the chosen button; -1 when the dialog could not be shown or was dismissed without a choice.
class NativeDialog {
public:
    virtual ~NativeDialog() = default;
    /// Shows the dialog and waits for the player's choice.
    [[nodiscard]] virtual int Show(const DialogRequest& request_) = 0;
};

} // namespace platform
