#pragma once

#include "frame/Singleton.h"

#include <functional>
#include <map>
#include <string>

/// What the services ask of the layers above them: the input cover, the common message popup and
/// question, the music's mute and the analytics log. The services sit below the screens, so the boot binds
/// these to the real cover, popup, sound and analytics; unbound, each is a logged no-op (a service keeps
/// working in a bare test).
class ServiceScreens : public Singleton<ServiceScreens> {
public:
    /// The cover's reasons that belong to the services.
    enum class E_Cover {
        NONE = 0,
        PURCHASE_INITIALIZE = 1,
        IN_APP_PURCHASE = 2,
        IN_APP_PURCHASE_CONSUME = 3,
        AD = 4
    };
    using Action = std::function<void()>;
    using Parameter = std::map<std::string, std::string>;

    struct Hooks {
        /// Raises the cover for a reason, its loading picture shown after the delay in seconds (0: at once).
        std::function<void(E_Cover, float)> onRaiseCover;
        std::function<void(E_Cover)> onLowerCover;
        /// Open the common popup as a one-button message (a string-table text, or a text made by code);
        /// the button runs the action once.
        std::function<void(int, Action)> onShowMessageId;
        std::function<void(const std::string&, Action)> onShowMessageText;
        /// Open the common popup with a string-table question and Cancel and OK; each action runs once.
        std::function<void(int, Action onCancel, Action onOk, Action onClose)> onAskQuestion;
        std::function<bool()> isMusicMuted;
        std::function<void(bool)> onSetMusicMuted;
        std::function<void(const std::string&, const Parameter&)> onLogEvent;
    };

    /// Replaces every hook at once (the boot; tests with recording hooks).
    void Bind(Hooks hooks_) { _hooks = std::move(hooks_); }
    void Unbind() { _hooks = {}; }

    void RaiseCover(E_Cover eCover_, float nImageDelaySeconds_);
    void LowerCover(E_Cover eCover_);
    /// A string-table message in the current language.
    void ShowMessage(int nTextId_, Action onButton_);
    void ShowMessage(const std::string& strText_, Action onButton_);
    /// A string-table question with Cancel and OK; closing the popup runs `onClose_`.
    void AskQuestion(int nTextId_, Action onCancel_, Action onOk_, Action onClose_);
    [[nodiscard]] bool IsMusicMuted() const;
    void SetMusicMuted(bool bMuted_);
    void LogEvent(const std::string& strName_, const Parameter& param_);

private:
    Hooks _hooks;
};
