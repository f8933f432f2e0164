#pragma once

#include "platform/SandboxAdNetwork.h"

/// The boot's early ads step: the network is initialised with the ad application id (`ads.appId`);
/// the sandbox network also gets its answers from the settings (`ads.sandbox.*`) and its drawing from
/// the kit.
class AdNetworkSetup {
public:
    static void Initialize();
    /// The sandbox's answers as the settings give them; missing keys keep the defaults.
    [[nodiscard]] static platform::SandboxAdBehaviour BehaviourFromSettings();
};
