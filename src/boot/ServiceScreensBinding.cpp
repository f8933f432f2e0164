/*
 * Fills a set of hooks through which the services reach covers, popups, the analytics log and the
 * music without knowing those classes. The hooks look up their managers when they are called, not
 * when they are bound, so Bind itself touches only ServiceScreens.
 */
#include "boot/ServiceScreensBinding.h"

#include "popups/CoverManager.h"
#include "popups/PopupCommon.h"
#include "popups/PopupManager.h"
#include "services/AnalyticsLog.h"
#include "services/ServiceScreens.h"
#include "sound/SoundManager.h"

namespace {

CoverManager::E_Type CoverOf(ServiceScreens::E_Cover eCover_) {
    switch (eCover_) {
    case ServiceScreens::E_Cover::PURCHASE_INITIALIZE:
        return CoverManager::E_Type::PURCHASE_INITIALIZE;
    case ServiceScreens::E_Cover::IN_APP_PURCHASE:
        return CoverManager::E_Type::IN_APP_PURCHASE;
    case ServiceScreens::E_Cover::IN_APP_PURCHASE_CONSUME:
        return CoverManager::E_Type::IN_APP_PURCHASE_CONSUME;
    case ServiceScreens::E_Cover::AD:
    case ServiceScreens::E_Cover::NONE:
        break;
    }
    // AD and NONE both end here, so raising or lowering NONE acts on the ad cover.
    return CoverManager::E_Type::AD;
}

PopupCommon* OneButtonMessage(PopupCommon::Action onButton_) {
    auto* popup = PopupManager::Instance()->Show<PopupCommon>(E_Resource::PopupCommon);
    if (popup) {
        // Set takes the cancel action before the OK one, as in the question below; with a single
        // button both places get the same action.
        popup->Set(PopupCommon::E_Size::SMALL, PopupCommon::E_Button::OK, onButton_, onButton_);
    }
    return popup;
}

/// The music's player, when the sound manager has made one.
BGMPlayerEngine* Music() {
    // HasInstance is asked first, so that a question about the mute state does not create the
    // sound manager.
    BGMPlayer* bgm = SoundManager::HasInstance() ? SoundManager::Instance()->bgm() : nullptr;
    return bgm ? bgm->player() : nullptr;
}

} // namespace

void ServiceScreensBinding::Bind() {
    ServiceScreens::Hooks hooks;
    hooks.onRaiseCover = [](ServiceScreens::E_Cover eCover_, float nImageDelaySeconds_) {
        // A delay of zero or less raises the cover immediately; 0.5, say, goes to ShowDelay.
        if (nImageDelaySeconds_ <= 0.0f) {
            CoverManager::Instance()->ShowImmediately(CoverOf(eCover_));
        } else {
            CoverManager::Instance()->ShowDelay(CoverOf(eCover_), true, nImageDelaySeconds_);
        }
    };
    hooks.onLowerCover = [](ServiceScreens::E_Cover eCover_) {
        // Lowering a cover must not create the manager: without one there is nothing to hide.
        if (CoverManager::HasInstance()) {
            CoverManager::Instance()->Hide(CoverOf(eCover_));
        }
    };
    hooks.onShowMessageId = [](int nTextId_, ServiceScreens::Action onButton_) {
        if (PopupCommon* popup = OneButtonMessage(std::move(onButton_))) {
            popup->SetTextID(nTextId_);
        }
    };
    hooks.onShowMessageText = [](const std::string& strText_, ServiceScreens::Action onButton_) {
        if (PopupCommon* popup = OneButtonMessage(std::move(onButton_))) {
            popup->SetText(strText_);
        }
    };
    hooks.onAskQuestion = [](int nTextId_, ServiceScreens::Action onCancel_, ServiceScreens::Action onOk_,
                             ServiceScreens::Action onClose_) {
        auto* popup = PopupManager::Instance()->Show<PopupCommon>(E_Resource::PopupCommon);
        if (popup) {
            // Unlike the one-button message, the three ways out have separate actions: cancel, OK
            // and close.
            popup->Set(PopupCommon::E_Size::SMALL, PopupCommon::E_Button::CANCEL_OK, std::move(onCancel_),
                       std::move(onOk_), std::move(onClose_));
            popup->SetTextID(nTextId_);
        }
    };
    hooks.onLogEvent = [](const std::string& strName_, const ServiceScreens::Parameter& param_) {
        AnalyticsLog::Instance()->LogEvent(strName_, nlohmann::json(param_));
    };
    // With no player the music counts as not muted.
    hooks.isMusicMuted = [] { return Music() && Music()->mute(); };
    hooks.onSetMusicMuted = [](bool bMuted_) {
        // With no player the request is dropped; it is not kept for a player made later.
        if (BGMPlayerEngine* music = Music()) {
            music->SetMute(bMuted_);
        }
    };
    ServiceScreens::Instance()->Bind(std::move(hooks));
}
