#pragma once

#include "data/LocalManagerBase.h"

/// The user's "packet" folder, kept for records waiting to be sent to a server; the game stores none.
class LocalPacketManager : public LocalManagerBase<LocalPacketManager> {
public:
    static constexpr const char* SUB_FOLDER = "packet";

    /// Sends the waiting records; there are none in this game.
    void SendAllToServer() {}

protected:
    void SetFolderPath() override;
};
