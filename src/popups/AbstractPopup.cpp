/*
 * Takes a popup through showing and hiding. Show sets the flag, activates the object and ends in
 * OnShow; Hide goes through HideImmediately, clears the flag and ends in OnHide. The virtual steps
 * let a subclass put time between the start and the end of either path.
 */
#include "popups/AbstractPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <utility>

void AbstractPopup::Awake() {
    // Overwrites the flag, so a caller that wants the popup destroyed has to set it after Awake.
    destroyAfterUse = false;
    _bApplyAndroidBackButton = true;
    _trans = transform();
    NexoAwake();
}

void AbstractPopup::OnDisable() {
    NexoOnDisable();
}

void AbstractPopup::OnDestroy() {
    NexoOnDestroy();
}

void AbstractPopup::Show() {
    ShowState();
    OnShow();
}

void AbstractPopup::ShowState() {
    bNowShow = true;
    gameObject()->SetActive(true);
}

void AbstractPopup::OnShow() {
    FireOnShow();
}

void AbstractPopup::FireOnShow() {
    // Emptied before the call, so a callback that sets delegateOnShow again keeps the new one for
    // the next show.
    if (DelegateOnShowComplete onShow = std::exchange(delegateOnShow, nullptr)) {
        onShow();
    }
}

void AbstractPopup::Hide() {
    HideImmediately();
}

void AbstractPopup::HideImmediately() {
    if (IsHide()) {
        return;
    }
    bNowShow = false;
    OnHide();
}

bool AbstractPopup::IsHide() const {
    return !bNowShow || !gameObject()->activeInHierarchy();
}

void AbstractPopup::HideState() {
    bNowShow = false;
}

void AbstractPopup::OnHide() {
    if (DelegateOnHideComplete onHide = std::exchange(delegateOnHide, nullptr)) {
        onHide();
    }
    if (AbstractPopup* next = nextPopup.Get()) {
        next->Show();
    }
    // Comes last because disabling the object destroys it when destroyAfterUse is set.
    gameObject()->SetActive(false);
}

void AbstractPopup::AndroidBackButton() {
    Hide();
}

void AbstractPopup::NexoOnDisable() {
    if (!destroyAfterUse) {
        return;
    }
    if (std::function<void()> onLeave = std::exchange(onLeaveOwner, nullptr)) {
        onLeave();
    }
    eng::Destroy(gameObject());
}

void AbstractPopup::NexoOnDestroy() {
    nextPopup.Reset();
    delegateOnShow = nullptr;
    delegateOnHide = nullptr;
}

void AbstractPopup::SetAsLastSibling() {
    transform()->SetAsLastSibling();
}

void AbstractPopup::SetAsFirstSibling() {
    transform()->SetAsFirstSibling();
}
