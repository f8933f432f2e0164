#pragma once

#include "engine/core/Behaviour.h"

/// Base of displayed elements that are not single: show and hide their scene object, with creation and
/// destruction routed to `NexoAwake` and `NexoOnDestroy`.
class DisplayBehaviour : public eng::Behaviour {
public:
    virtual void NexoAwake() {}
    virtual void NexoOnDestroy() {}
    /// Activates the element's scene object.
    virtual void Show();
    /// Deactivates the element's scene object.
    virtual void Hide();

    /// Whether the element and all its parents are active.
    [[nodiscard]] bool IsShowInHierarchy() const;
    /// The element's own active flag.
    [[nodiscard]] bool IsShowSelf() const;

protected:
    void Awake() override { NexoAwake(); }
    void OnDestroy() override { NexoOnDestroy(); }
};
