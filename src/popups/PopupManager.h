#pragma once

#include "frame/E_Resource.h"
#include "frame/SingletonForSceneObject.h"
#include "popups/AbstractPopup.h"

#include <map>

/// Owns every popup, one per `E_Resource` key: made from its template on first use, kept and reused
/// for the rest of the scene. Popups are children of the manager's object, so their sibling order is
/// the drawing order and the last one is on top. Made on demand under a canvas of its own on the "UI"
/// layer, drawn over the screens.
class PopupManager : public SingletonForSceneObject<PopupManager> {
public:
    /// The popups' canvas: over the start screen and the lobby, under the cover and the toast.
    static constexpr int SORTING_ORDER = 950;

    /// Fetches (making it if needed), brings to the front and shows the popup; null when the held
    /// popup is not a T. Callers fill its data after this returns, in the same frame.
    template <typename T = AbstractPopup> T* Show(E_Resource eResource_) {
        T* popup = Get<T>(eResource_);
        if (popup) {
            popup->SetAsLastSibling();
            popup->Show();
        }
        return popup;
    }
    /// The popup of a key, made from its template if missing; null when it is not a T or has no template.
    template <typename T = AbstractPopup> T* Get(E_Resource eResource_) {
        return dynamic_cast<T*>(GetPopup(eResource_));
    }

    /// Hides a shown popup (with its animation); nothing for a key never made or not shown.
    void Hide(E_Resource eResource_);
    /// Hides a shown popup at once.
    void HideImmediately(E_Resource eResource_);
    [[nodiscard]] bool IsShow(E_Resource eResource_) const;
    /// Hides every shown popup at once (the application reset).
    void HideAll();
    /// Forgets a key; the popup itself is untouched.
    void Remove(E_Resource eResource_);
    void SetAsLastSibling(E_Resource eResource_);
    void Create(E_Resource eResource_);
    /// Makes the popup ahead of its first show.
    void PreloadAsync(E_Resource eResource_);
    /// The shown popup on top; null when none is.
    [[nodiscard]] AbstractPopup* currentPopup() const;
    /// Gives the back key to the popup on top: true when one is shown (it closes, or the key is
    /// dropped when the popup refuses it).
    bool HandleBackKey();

    [[nodiscard]] const std::map<E_Resource, eng::Ref<AbstractPopup>>& popups() const { return _dicPopups; }

    void NexoAwake() override;

private:
    AbstractPopup* GetPopup(E_Resource eResource_);
    [[nodiscard]] AbstractPopup* Held(E_Resource eResource_) const;
    AbstractPopup* CreatePopup(E_Resource eResource_);

    std::map<E_Resource, eng::Ref<AbstractPopup>> _dicPopups;
};
