/*
 * Popups are looked up in _dicPopups and built when the entry is absent or its object is gone. A
 * new popup enters the map hidden, and whether it is shown is then read from its object's active
 * state; no separate list of open popups is kept. The top popup is likewise found from sibling
 * order, which Show raises before opening. Each popup carries a callback that takes its key out of
 * the map.
 */
#include "popups/PopupManager.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "frame/Debug.h"
#include "frame/GameConfig.h"
#include "frame/ResourceManager.h"
#include "ui/UiFactory.h"

#include <vector>

void PopupManager::NexoAwake() {
    gameObject()->SetLayer(eng::Layers::NameToLayer("UI"));
    if (gameObject()->GetComponentInParent<eng::Canvas>() == nullptr) {
        eng::Canvas* canvas = UiFactory::Canvas("PopupCanvas", SORTING_ORDER);
        transform()->SetParent(canvas->transform(), false);
    }
    // The parent is settled before this, so the size and position apply under the canvas that is
    // finally used.
    transform()->SetRect({GameConfig::DESIRED_WIDTH, GameConfig::DESIRED_HEIGHT});
    transform()->SetLocalPosition(eng::Vector3{0, 0, 0});
}

AbstractPopup* PopupManager::GetPopup(E_Resource eResource_) {
    if (AbstractPopup* held = Held(eResource_)) {
        return held;
    }
    return CreatePopup(eResource_);
}

AbstractPopup* PopupManager::Held(E_Resource eResource_) const {
    const auto found = _dicPopups.find(eResource_);
    return found == _dicPopups.end() ? nullptr : found->second.Get();
}

AbstractPopup* PopupManager::CreatePopup(E_Resource eResource_) {
    const ObjectTemplate& source = ResourceManager::Instance()->Get(eResource_);
    eng::SceneObject* copy = source.Instantiate(transform());
    AbstractPopup* popup = copy ? copy->GetComponent<AbstractPopup>() : nullptr;
    if (!popup) {
        Debug::LogError("resource " + std::to_string(static_cast<int>(eResource_)) + " makes no popup");
        // An object without an AbstractPopup would stay under the manager with nothing tracking
        // it, so it is destroyed.
        if (copy) {
            eng::Destroy(copy);
        }
        return nullptr;
    }
    popup->eResource = eResource_;
    // The callback holds a Ref instead of a bare pointer, so it does nothing if the manager is
    // gone first.
    popup->onLeaveOwner = [manager = eng::Ref<PopupManager>(this), eResource_] {
        if (PopupManager* owner = manager.Get()) {
            owner->Remove(eResource_);
        }
    };
    const eng::Vector3 position = copy->transform()->localPosition();
    copy->transform()->SetLocalPosition(eng::Vector3{position.x, position.y, 0});
    copy->transform()->SetLocalScale(eng::Vector3{1, 1, 1});
    // Made hidden: the first Show opens it.
    copy->SetActive(false);
    _dicPopups[eResource_] = popup;
    return popup;
}

void PopupManager::Hide(E_Resource eResource_) {
    if (AbstractPopup* popup = Held(eResource_); popup && popup->gameObject()->activeInHierarchy()) {
        popup->Hide();
    }
}

void PopupManager::HideImmediately(E_Resource eResource_) {
    if (AbstractPopup* popup = Held(eResource_); popup && popup->gameObject()->activeInHierarchy()) {
        popup->HideImmediately();
    }
}

bool PopupManager::IsShow(E_Resource eResource_) const {
    const AbstractPopup* popup = Held(eResource_);
    return popup && popup->gameObject()->activeInHierarchy();
}

void PopupManager::HideAll() {
    // Hiding runs popup code that may reach Remove and erase from the map, which would break a
    // loop over it. The shown popups are therefore copied out first and checked again before use.
    std::vector<eng::Ref<AbstractPopup>> shown;
    for (const auto& [key, popup] : _dicPopups) {
        if (popup && popup->gameObject()->activeSelf()) {
            shown.push_back(popup);
        }
    }
    for (const eng::Ref<AbstractPopup>& popup : shown) {
        if (AbstractPopup* alive = popup.Get()) {
            alive->HideImmediately();
        }
    }
}

void PopupManager::Remove(E_Resource eResource_) {
    _dicPopups.erase(eResource_);
}

void PopupManager::SetAsLastSibling(E_Resource eResource_) {
    if (AbstractPopup* popup = GetPopup(eResource_)) {
        popup->SetAsLastSibling();
    }
}

void PopupManager::Create(E_Resource eResource_) {
    (void)GetPopup(eResource_);
}

void PopupManager::PreloadAsync(E_Resource eResource_) {
    // Nothing is deferred here: the popup is built before this returns. One that already exists is
    // hidden too, even when it is open.
    if (AbstractPopup* popup = GetPopup(eResource_)) {
        popup->HideImmediately();
    }
}

AbstractPopup* PopupManager::currentPopup() const {
    AbstractPopup* top = nullptr;
    for (const auto& [key, held] : _dicPopups) {
        AbstractPopup* popup = held.Get();
        if (!popup || !popup->gameObject()->activeSelf()) {
            continue;
        }
        // With shown popups at sibling indexes 0 and 2 and a hidden one at 3, the popup at 2 wins.
        if (!top || popup->transform()->GetSiblingIndex() > top->transform()->GetSiblingIndex()) {
            top = popup;
        }
    }
    return top;
}

bool PopupManager::HandleBackKey() {
    AbstractPopup* top = currentPopup();
    // currentPopup looks at the popup's own active flag; this also takes its parents into account,
    // so the key is not consumed while the manager's object is off.
    if (!top || !top->gameObject()->activeInHierarchy()) {
        return false;
    }
    if (top->isApplyAndroidBackButton()) {
        top->AndroidBackButton();
    }
    return true;
}
