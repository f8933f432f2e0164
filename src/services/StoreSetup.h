#pragma once

#include "platform/SandboxStore.h"

/// The boot's store step: the sandbox store gets its answers and catalogue from the settings
/// (`store.sandbox.*`), its files (the undelivered record in the data folder, the signing key in the
/// package), the kit's purchase sheet and the main-thread dispatcher. What an earlier run left open is
/// the lobby's start-up notice.
class StoreSetup {
public:
    /// The package's signing key of the sandbox, made at build time.
    static constexpr const char* PRIVATE_KEY_FILE = "store/sandbox-private.pem";

    static void Start();
    /// Configures a sandbox store as the settings say (tests configure their own sandbox with it).
    static void Configure(platform::SandboxStore& store_);
    [[nodiscard]] static platform::SandboxStoreBehaviour BehaviourFromSettings();
};
