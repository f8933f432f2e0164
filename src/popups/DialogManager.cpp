/*
 * Turns a message and its button labels into a blocking request to the platform's dialog provider,
 * then maps the returned button index to a callback. The overloads without a title pass an empty
 * one to the full overloads, so the answer is handled in one place per dialog kind.
 */
#include "popups/DialogManager.h"

#include "frame/Debug.h"
#include "platform/DialogProvider.h"

namespace {

/// The chosen button's index, or -1 (logged) when nothing was chosen.
int Ask(platform::DialogRequest request_) {
    const int chosen = platform::DialogProvider::Current().Show(request_);
    if (chosen < 0) {
        Debug::Log("dialog closed without a choice: " + request_.strMessage);
    }
    return chosen;
}

} // namespace

void DialogManager::ShowTwoButton(const std::string& strMessage_, const std::function<void(bool)>& callback_,
                                  const std::string& strLeft_, const std::string& strRight_) {
    ShowTwoButton("", strMessage_, callback_, strLeft_, strRight_);
}

void DialogManager::ShowTwoButton(const std::string& strTitle_, const std::string& strMessage_,
                                  const std::function<void(bool)>& callback_, const std::string& strLeft_,
                                  const std::string& strRight_) {
    // The order of the labels fixes the meaning of the answer: index 0 is the left button, index 1
    // the right.
    const int chosen = Ask({strTitle_, strMessage_, {strLeft_, strRight_}});
    // A result of -1 runs no callback, so a dismissal is not taken for the left choice.
    if (chosen >= 0 && callback_) {
        callback_(chosen == 1);
    }
}

void DialogManager::ShowOneButton(const std::string& strMessage_, const std::function<void()>& callback_,
                                  const std::string& strButton_) {
    ShowOneButton("", strMessage_, callback_, strButton_);
}

void DialogManager::ShowOneButton(const std::string& strTitle_, const std::string& strMessage_,
                                  const std::function<void()>& callback_, const std::string& strButton_) {
    // The single button has index 0.
    if (Ask({strTitle_, strMessage_, {strButton_}}) == 0 && callback_) {
        callback_();
    }
}
