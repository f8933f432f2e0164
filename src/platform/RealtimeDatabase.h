#pragma once

#include "engine/routine/Routine.h"
#include "platform/DatabaseListener.h"

#include <chrono>
#include <memory>
#include <string>

namespace platform {

/// The realtime-database stand-in, against the game service: one node per player, "users/{id}", read and
/// replaced with the player's bearer token, and a value-changed listener on it. Reads and writes are
/// routines the caller awaits, so their results are read on the main thread.
class RealtimeDatabase {
public:
    struct Config {
        std::string serviceAddress;
        std::chrono::milliseconds requestTimeLimit{15'000};
    };
    /// A read or write: an error, or the node's raw JSON ("null" when it holds nothing).
    struct Snapshot {
        std::string strError;
        std::string strRawJson;
    };

    [[nodiscard]] static RealtimeDatabase& Instance();
    void Configure(Config config_) { _config = std::move(config_); }

    /// Reads the player's node once.
    eng::Routine CoGetValue(std::string strUserId_, std::string strToken_, std::shared_ptr<Snapshot> result_);
    /// Replaces the player's node with a JSON text.
    eng::Routine CoSetRawJson(std::string strUserId_, std::string strToken_, std::string strJson_,
                              std::shared_ptr<Snapshot> result_);
    /// Listens to the player's node until the listener is destroyed; events arrive on its own thread.
    [[nodiscard]] std::unique_ptr<DatabaseListener> ListenValueChanged(const std::string& strUserId_,
                                                                       const std::string& strToken_,
                                                                       DatabaseListener::Callback onEvent_);

    /// "/users/{id}" with the id percent-encoded.
    [[nodiscard]] static std::string NodePath(const std::string& strUserId_);

private:
    eng::Routine CoRequest(std::string strMethod_, std::string strUserId_, std::string strToken_,
                           std::string strBody_, std::shared_ptr<Snapshot> result_);

    Config _config;
};

} // namespace platform
