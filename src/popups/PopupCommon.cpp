/*
 * Runs one reusable message popup with a small and a large frame, of which one is active at a
 * time. Callers first show it, then call Set or SetType to choose frame, buttons and callbacks,
 * and fill in the text. Presses, the X and the timer all end in CloseAndRun, which closes the
 * popup and then runs at most one callback. The chosen size decides which frame's buttons and
 * labels the accessors return.
 */
#include "popups/PopupCommon.h"

#include "data/Table_stringtableRow.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "frame/BindRef.h"
#include "frame/YieldInstructionCache.h"
#include "popups/PopupManager.h"
#include "ui/LocalizationText.h"

#include <utility>

namespace {

// Accepts null, so a layout without a certain button is skipped.
void SetActive(eng::Component* component_, bool bActive_) {
    if (component_) {
        component_->gameObject()->SetActive(bActive_);
    }
}

// Storing the id alone does not change the text; the second call makes the label look it up.
void SetLabel(LocalizationText* label_, int nStringTableID_) {
    if (label_) {
        label_->stringTableID = nStringTableID_;
        label_->LocalizationLanguage();
    }
}

} // namespace

// Buttons of both frames share the same handlers, so the handlers need not know which frame is in
// use.
void PopupCommon::NexoAwake() {
    for (eng::Button* close : {buttonSmallX.Get(), buttonLargeX.Get()}) {
        close->AddListener(BindRef(this, &PopupCommon::Hide));
    }
    for (eng::Button* one : {buttonSmallOne.Get(), buttonLargeOne.Get()}) {
        one->AddListener(BindRef(this, &PopupCommon::OnOneButton));
    }
    for (eng::Button* cancel : {buttonSmallCancel.Get(), buttonLargeCancel.Get()}) {
        cancel->AddListener(BindRef(this, &PopupCommon::OnLeftButton));
    }
    for (eng::Button* apply : {buttonSmallApply.Get(), buttonLargeApply.Get()}) {
        apply->AddListener(BindRef(this, &PopupCommon::OnRightButton));
    }
    destroyAfterUse = false;
}

// Drops whatever the previous message left behind. Set must therefore come after Show, or its
// callbacks would be lost.
void PopupCommon::Show() {
    AnimatorPopup::Show();
    ClearCallbacks();
}

void PopupCommon::ClearCallbacks() {
    _onClose = nullptr;
    _onOneButton = nullptr;
    _onLeftButton = nullptr;
    _onRightButton = nullptr;
    // Without this, the timer of an earlier message could close the next one.
    StopRoutine(_closeRoutine);
}

PopupCommon* PopupCommon::Set(const std::string& strDesc_) {
    SetType(strDesc_);
    return this;
}

void PopupCommon::SetType(const std::string& strText_) {
    SetType(strText_, nullptr, nullptr);
}

// Both slots get the same action, so closing with X counts as pressing the one button.
void PopupCommon::SetType(const std::string& strText_, Action onOneButton_) {
    SetType(strText_, onOneButton_, onOneButton_);
}

void PopupCommon::SetType(const std::string& strText_, Action onOkButton_, Action onCloseButton_) {
    SetText(strText_);
    Set(E_Size::SMALL, E_Button::OK, std::move(onOkButton_), std::move(onCloseButton_));
}

void PopupCommon::SetType(const std::string& strText_, Action onLeftButton_, Action onRightButton_,
                          Action onCloseButton_) {
    SetText(strText_);
    Set(E_Size::SMALL, E_Button::CANCEL_OK, std::move(onLeftButton_), std::move(onRightButton_),
        std::move(onCloseButton_));
}

// For one-button messages. The left and right slots stay null after ClearCallbacks.
PopupCommon* PopupCommon::Set(E_Size eSize_, E_Button eButtonType_, Action delegateOnOneButton_,
                              Action delegateOnClose_) {
    ClearCallbacks();
    _onOneButton = std::move(delegateOnOneButton_);
    _onClose = std::move(delegateOnClose_);
    SetLayout(eSize_, eButtonType_);
    // Has to follow SetLayout, because the label accessors depend on the size stored there.
    SetPopupTwoButtonText(eButtonType_);
    return this;
}

// For two-button messages: left is Cancel, right is OK or Retry, and X has a callback of its own.
PopupCommon* PopupCommon::Set(E_Size eSize_, E_Button eButtonType_, Action delegateOnLeftButton_,
                              Action delegateOnRightButton_, Action delegateOnClose_) {
    ClearCallbacks();
    _onLeftButton = std::move(delegateOnLeftButton_);
    _onRightButton = std::move(delegateOnRightButton_);
    _onClose = std::move(delegateOnClose_);
    SetLayout(eSize_, eButtonType_);
    SetPopupTwoButtonText(eButtonType_);
    return this;
}

// Shows a message without buttons that closes by itself after the given time. It closes through
// Hide, so the close callback runs as it would for X.
PopupCommon* PopupCommon::Set(E_Size eSize_, float fCloseTime_, Action delegateOnClose_) {
    ClearCallbacks();
    _onClose = std::move(delegateOnClose_);
    SetLayout(eSize_, E_Button::NONE);
    // An inactive popup gets no timer.
    if (gameObject()->activeInHierarchy()) {
        _closeRoutine = StartRoutine(CoCloseAfter(fCloseTime_));
    }
    return this;
}

eng::Routine PopupCommon::CoCloseAfter(float fSeconds_) {
    co_await YieldInstructionCache::WaitForSeconds(fSeconds_);
    Hide();
}

PopupCommon* PopupCommon::SetText(const std::string& str_) {
    if (LocalizationText* label = descText.Get()) {
        // Clears the id of an earlier table text, so the label no longer refers to it while it
        // shows this literal string.
        label->stringTableID = 0;
        label->SetText(str_);
    }
    return this;
}

PopupCommon* PopupCommon::SetTextID(int nStringTableID_) {
    SetLabel(descText.Get(), nStringTableID_);
    return this;
}

void PopupCommon::SetLayout(E_Size eSize_, E_Button eButton_) {
    _eSize = eSize_;
    _eButtonCurrent = eButton_;
    SetPopup();
}

// Applies the stored size and button kind to the scene. With NONE, single and pair are both false:
// the three buttons are hidden and the message takes the layout's larger area.
void PopupCommon::SetPopup() {
    smallObject->SetActive(!IsLarge());
    largeObject->SetActive(IsLarge());
    const bool single = _eButtonCurrent == E_Button::OK || _eButtonCurrent == E_Button::RETRY;
    const bool pair = _eButtonCurrent == E_Button::CANCEL_OK || _eButtonCurrent == E_Button::CANCEL_RETRY;
    SetActive(buttonOne(), single);
    SetActive(buttonCancel(), pair);
    SetActive(buttonApply(), pair);
    // The one message label moves into the frame in use, over the whole frame when no button shows.
    if (LocalizationText* label = descText.Get()) {
        const Layout& layout = LayoutOf(_eSize);
        eng::Transform* frame = (IsLarge() ? largeObject : smallObject)->transform();
        // Position and size are set right after the move, because the two frames have different
        // layouts.
        label->transform()->SetParent(frame, false);
        const bool buttons = single || pair;
        label->transform()->SetLocalPosition(buttons ? layout.messageCentre : eng::Vector2{0, 0});
        label->transform()->SetRect(buttons ? layout.messageSize : layout.messageSizeAlone);
    }
}

// OK and Retry label the single button; the pair kinds label Cancel on the left and the action on
// the right.
void PopupCommon::SetPopupTwoButtonText(E_Button eButton_) {
    using Row = Table_stringtableRow;
    switch (eButton_) {
    case E_Button::NONE:
        return;
    case E_Button::OK:
        SetLabel(textOne(), Row::OK);
        return;
    case E_Button::RETRY:
        SetLabel(textOne(), Row::RETRY);
        return;
    case E_Button::CANCEL_OK:
        SetLabel(textCancel(), Row::CANCEL);
        SetLabel(textApply(), Row::OK);
        return;
    case E_Button::CANCEL_RETRY:
        SetLabel(textCancel(), Row::CANCEL);
        SetLabel(textApply(), Row::RETRY);
        return;
    }
}

void PopupCommon::OnOneButton() {
    CloseAndRun(_onOneButton);
}

void PopupCommon::OnLeftButton() {
    CloseAndRun(_onLeftButton);
}

void PopupCommon::OnRightButton() {
    CloseAndRun(_onRightButton);
}

void PopupCommon::Hide() {
    // A popup that is already hidden returns here, so the close callback does not run for it.
    if (IsHide()) {
        return;
    }
    CloseAndRun(_onClose);
}

void PopupCommon::CloseAndRun(Action& slot_) {
    // Taken out first: closing may open the next message, which sets callbacks of its own.
    Action callback = std::exchange(slot_, nullptr);
    StopRoutine(_closeRoutine);
    // Closed before the callback runs. The callback may show this same popup again with new
    // content, and closing afterwards would take that message down.
    PopupManager::Instance()->HideImmediately(eResource);
    if (callback) {
        callback();
    }
}

// This accessor and those below pick the part of the frame in use, so they are right only once
// SetLayout has stored the size.
eng::Button* PopupCommon::buttonX() const {
    return IsLarge() ? buttonLargeX.Get() : buttonSmallX.Get();
}
eng::Button* PopupCommon::buttonOne() const {
    return IsLarge() ? buttonLargeOne.Get() : buttonSmallOne.Get();
}
eng::Button* PopupCommon::buttonCancel() const {
    return IsLarge() ? buttonLargeCancel.Get() : buttonSmallCancel.Get();
}
eng::Button* PopupCommon::buttonApply() const {
    return IsLarge() ? buttonLargeApply.Get() : buttonSmallApply.Get();
}
LocalizationText* PopupCommon::textOne() const {
    return IsLarge() ? textLargeOne.Get() : textSmallOne.Get();
}
LocalizationText* PopupCommon::textCancel() const {
    return IsLarge() ? textLargeCancel.Get() : textSmallCancel.Get();
}
LocalizationText* PopupCommon::textApply() const {
    return IsLarge() ? textLargeApply.Get() : textSmallApply.Get();
}
