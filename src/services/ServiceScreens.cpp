/*
 * Relays the services' requests to the hooks bound from above, checking each hook before the call
 * so that any of them may be left empty. With no hook, the message and question calls log a
 * warning, while the cover, mute and event calls pass silently.
 */
#include "services/ServiceScreens.h"

#include "frame/Debug.h"

void ServiceScreens::RaiseCover(E_Cover eCover_, float nImageDelaySeconds_) {
    if (_hooks.onRaiseCover) {
        _hooks.onRaiseCover(eCover_, nImageDelaySeconds_);
    }
}

void ServiceScreens::LowerCover(E_Cover eCover_) {
    if (_hooks.onLowerCover) {
        _hooks.onLowerCover(eCover_);
    }
}

void ServiceScreens::ShowMessage(int nTextId_, Action onButton_) {
    // Without a popup the button's action is dropped, not run, so a caller must not count on it to
    // continue.
    if (!_hooks.onShowMessageId) {
        Debug::LogWarning("no message popup bound: text " + std::to_string(nTextId_));
        return;
    }
    _hooks.onShowMessageId(nTextId_, std::move(onButton_));
}

void ServiceScreens::ShowMessage(const std::string& strText_, Action onButton_) {
    if (!_hooks.onShowMessageText) {
        Debug::LogWarning("no message popup bound: " + strText_);
        return;
    }
    _hooks.onShowMessageText(strText_, std::move(onButton_));
}

void ServiceScreens::AskQuestion(int nTextId_, Action onCancel_, Action onOk_, Action onClose_) {
    // None of the three actions runs when no popup is bound.
    if (!_hooks.onAskQuestion) {
        Debug::LogWarning("no question popup bound: text " + std::to_string(nTextId_));
        return;
    }
    _hooks.onAskQuestion(nTextId_, std::move(onCancel_), std::move(onOk_), std::move(onClose_));
}

bool ServiceScreens::IsMusicMuted() const {
    // Unbound counts as not muted.
    return _hooks.isMusicMuted && _hooks.isMusicMuted();
}

void ServiceScreens::SetMusicMuted(bool bMuted_) {
    if (_hooks.onSetMusicMuted) {
        _hooks.onSetMusicMuted(bMuted_);
    }
}

void ServiceScreens::LogEvent(const std::string& strName_, const Parameter& param_) {
    if (_hooks.onLogEvent) {
        _hooks.onLogEvent(strName_, param_);
    }
}
