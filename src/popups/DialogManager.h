#pragma once

#include "frame/Singleton.h"

#include <functional>
#include <string>

/// The platform's native alert dialogs (on the desktop, SDL's message box; headless, the stand-in
/// that answers the first button). The dialog is modal: the callback runs before the call returns, and
/// not at all when the dialog could not be shown or was dismissed.
class DialogManager : public Singleton<DialogManager> {
public:
    /// Two buttons, left then right; the callback gets false for the left choice, true for the right.
    void ShowTwoButton(const std::string& strMessage_, const std::function<void(bool)>& callback_,
                       const std::string& strLeft_, const std::string& strRight_);
    void ShowTwoButton(const std::string& strTitle_, const std::string& strMessage_,
                       const std::function<void(bool)>& callback_, const std::string& strLeft_,
                       const std::string& strRight_);
    /// One button that runs the callback.
    void ShowOneButton(const std::string& strMessage_, const std::function<void()>& callback_,
                       const std::string& strButton_);
    void ShowOneButton(const std::string& strTitle_, const std::string& strMessage_,
                       const std::function<void()>& callback_, const std::string& strButton_);
};
