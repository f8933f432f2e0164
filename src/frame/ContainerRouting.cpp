/*
 * Holds registered callbacks and picks which one answers the back key or a loss of focus, using
 * ePlace as it stands at that moment. The back key goes down a chain that ends at the first taker,
 * while focus loss looks only at the current place. Unset callbacks are skipped.
 */
#include "frame/ContainerRouting.h"

#include "engine/core/Time.h"

#include <utility>

namespace {

std::size_t PlaceIndex(E_Place ePlace_) {
    return static_cast<std::size_t>(ePlace_);
}

} // namespace

void ContainerRouting::AddBackKeyBlocker(BlockerCallback isBlocking_) {
    _listBackKeyBlocker.push_back(std::move(isBlocking_));
}

void ContainerRouting::SetPopupBackKey(PopupBackKeyCallback onBackKey_) {
    _onPopupBackKey = std::move(onBackKey_);
}

void ContainerRouting::SetPlaceBackKey(E_Place ePlace_, PlaceCallback onBackKey_) {
    // The place's numeric value is the index; at() throws for a value beyond GAME, the last slot.
    _arrPlaceBackKey.at(PlaceIndex(ePlace_)) = std::move(onBackKey_);
}

void ContainerRouting::SetFocusLoss(E_Place ePlace_, PlaceCallback onFocusLoss_) {
    _arrFocusLoss.at(PlaceIndex(ePlace_)) = std::move(onFocusLoss_);
}

void ContainerRouting::SetQuitQuestion(QuitQuestionCallback onAsk_) {
    _onQuitQuestion = std::move(onAsk_);
}

void ContainerRouting::HandleBackKey() {
    // A blocker must not add another blocker while it is being asked, since growing the vector
    // would invalidate this loop.
    for (const BlockerCallback& isBlocking : _listBackKeyBlocker) {
        if (isBlocking && isBlocking()) {
            return;
        }
    }
    if (_onPopupBackKey && _onPopupBackKey()) {
        return;
    }
    // Copied: the handler may replace itself.
    if (PlaceCallback onBackKey = _arrPlaceBackKey.at(PlaceIndex(ePlace))) {
        onBackKey();
        return;
    }
    // Reached only without a place handler: SHOP then asks to quit, while GAME ignores the key.
    if (IsMainPlace(ePlace)) {
        AskToQuit([] { eng::Application::Quit(); });
    }
}

bool ContainerRouting::IsMainPlace(E_Place ePlace_) {
    return ePlace_ == E_Place::PIXEL_WORLDMAP || ePlace_ == E_Place::SHOP || ePlace_ == E_Place::SKIN ||
           ePlace_ == E_Place::SETTING;
}

void ContainerRouting::HandleFocusLoss() {
    if (PlaceCallback onFocusLoss = _arrFocusLoss.at(PlaceIndex(ePlace))) {
        onFocusLoss();
    }
}

void ContainerRouting::AskToQuit(std::function<void()> onQuit_) {
    // The quit action is handed over, not run here; the question decides whether to call it.
    if (QuitQuestionCallback onAsk = _onQuitQuestion) {
        onAsk(std::move(onQuit_));
    }
}
