#pragma once

#include "platform/SandboxThread.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

struct _GDBusConnection;

namespace platform {

/// The local-notification stand-in: a notification asked for in N seconds is sent to the desktop's
/// notification service (org.freedesktop.Notifications on the session bus) N seconds later, while the game
/// runs. Cancelling an id drops it if it is still waiting and closes it if it shows. Without a session bus
/// (headless) that is logged once and nothing else happens.
class DesktopNotifications {
public:
    /// What one notification shows.
    struct Notice {
        std::string strTitle;
        std::string strText;
    };

    [[nodiscard]] static DesktopNotifications& Instance();

    DesktopNotifications();
    ~DesktopNotifications();
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    /// Sends notification `nId_` after `nSeconds_`; an earlier one of that id waiting is replaced.
    void Send(int nId_, Notice notice_, float nSeconds_);
    /// Drops notification `nId_` if it waits, closes it if it shows; nothing when there is none.
    void Cancel(int nId_);
    /// Whether a session bus was found (asked once).
    [[nodiscard]] bool HasBus();

private:
    /// Runs on the notification thread when notification `nId_`'s time has come.
    void Deliver(int nId_, std::uint64_t nTicket_, const Notice& notice_);
    [[nodiscard]] _GDBusConnection* Bus();

    std::mutex _mutex;
    bool _bBusAsked = false;                 // guarded by _mutex
    _GDBusConnection* _bus = nullptr;        // guarded by _mutex; owned
    std::uint64_t _nNextTicket = 1;          // guarded by _mutex
    std::map<int, std::uint64_t> _dicTicket; // id → the send that may still deliver; guarded by _mutex
    std::map<int, std::uint32_t> _dicShown;  // id → the desktop's id of what shows; guarded by _mutex
    SandboxThread _thread;                   // last: joined first, while the fields above still exist
};

} // namespace platform
