#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "frame/E_Resource.h"

#include <functional>
#include <string>

namespace eng {
class Transform;
}

/// Base of every modal window. A popup is made once from its template by the popup manager and reused;
/// showing activates its object, hiding runs the hide callback, shows `nextPopup` and deactivates it.
class AbstractPopup : public eng::Behaviour {
public:
    using DelegateOnShowComplete = std::function<void()>;
    using DelegateOnHideComplete = std::function<void()>;

    /// Run once when showing completes, then cleared.
    DelegateOnShowComplete delegateOnShow;
    /// Run once when hiding completes, then cleared.
    DelegateOnHideComplete delegateOnHide;
    /// True from the start of a show until the start of a hide.
    bool bNowShow = false;
    /// When true the popup leaves the manager and is destroyed when its object is disabled.
    bool destroyAfterUse = false;
    /// Shown as this one finishes hiding; empty unless a caller sets it.
    eng::Ref<AbstractPopup> nextPopup;
    /// The content bundle the popup came from; carried for callers.
    std::string assetBundleName;
    /// The manager's key for this popup, set when the manager makes it.
    E_Resource eResource = E_Resource::Count;
    /// Set by the manager that holds the popup: drops it from the manager (for `destroyAfterUse`).
    std::function<void()> onLeaveOwner;

    virtual void NexoAwake() {}
    virtual void Show();
    virtual void OnShow();
    virtual void Hide();
    virtual void HideImmediately();
    virtual void OnHide();
    /// The back key while this popup is on top; closes it unless a popup says otherwise.
    virtual void AndroidBackButton();
    virtual void NexoOnDisable();
    virtual void NexoOnDestroy();

    /// Flag on, object active.
    void ShowState();
    /// True when not showing, or when the object is not active in the hierarchy.
    [[nodiscard]] bool IsHide() const;
    /// Flag off, nothing else.
    void HideState();
    void SetAsLastSibling();
    void SetAsFirstSibling();

    [[nodiscard]] bool isApplyAndroidBackButton() const { return _bApplyAndroidBackButton; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Runs the show callback once and clears it.
    void FireOnShow();

    eng::Transform* _trans = nullptr;
    bool _bApplyAndroidBackButton = true;
};
