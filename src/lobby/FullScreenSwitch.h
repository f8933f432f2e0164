#pragma once

#include "engine/core/Behaviour.h"

/// The desktop's full-screen switch: the settings screen's button and the F11 key (read by this behaviour
/// on the lobby while it lives). The choice is remembered for the device, not the player, and applied to
/// the window when the lobby starts.
class FullScreenSwitch : public eng::Behaviour {
public:
    /// Global preference: 1 full screen, 0 (or absent) a window.
    static constexpr const char* PREFERENCE = "fullScreen";

    [[nodiscard]] static bool IsOn();
    /// Stores the choice and applies it to the window (a surface without one only stores it).
    static void Set(bool bOn_);
    static void Toggle() { Set(!IsOn()); }
    /// Applies the stored choice to the window.
    static void ApplyStored();

protected:
    void Update() override;
};
