#pragma once

#include "engine/core/AsyncOperation.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

/// The browser's way back into the game after a sign-in: an HTTP listener on 127.0.0.1, at a port the
/// system picks, that waits for one "/callback?code=…&state=…" (or "?error=…") and finishes. A callback
/// whose state is not the one this sign-in sent ends it as refused, so another page cannot slip its own
/// code in. Results are written before the operation finishes; read them once it is done.
class LoopbackRedirect : public eng::AsyncOperation {
public:
    LoopbackRedirect();
    ~LoopbackRedirect() override;
    LoopbackRedirect(const LoopbackRedirect&) = delete;
    LoopbackRedirect& operator=(const LoopbackRedirect&) = delete;

    /// Starts listening for a redirect carrying `strState_`; false (logged) when no port can be had.
    [[nodiscard]] bool Listen(const std::string& strState_);
    /// "http://127.0.0.1:PORT/callback".
    [[nodiscard]] std::string RedirectUri() const;
    /// Stops listening (the operation finishes as cancelled if nothing came); idempotent.
    void Close();

    /// The authorization code; empty unless the sign-in succeeded.
    [[nodiscard]] std::string Code() const;
    /// The error the redirect brought ("access_denied" when the player cancelled) or why it was refused.
    [[nodiscard]] std::string Error() const;

private:
    struct Server;
    void Settle(std::string strCode_, std::string strError_);

    std::unique_ptr<Server> _server;
    std::thread _thread;
    std::string _strState;
    int _nPort = 0;
    mutable std::mutex _mutex;
    std::string _strCode;  // guarded by _mutex
    std::string _strError; // guarded by _mutex
};

} // namespace platform
