/*
 * Delivers timed notifications through the desktop's D-Bus service. Send records a new ticket for
 * the id and posts the work to a worker thread; when the delay is over, Deliver goes on only if
 * that ticket is still the id's current one, then remembers the number the desktop gave back.
 * Cancel erases the ticket, which stops a waiting delivery, and closes what already shows. The
 * mutex guards the shared state and is released before the notification calls, which can block for
 * seconds.
 */
#include "platform/DesktopNotifications.h"

#include "engine/core/Log.h"

#include <gio/gio.h>

#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

constexpr const char* NOTIFICATIONS_LOG = "platform.DesktopNotifications";
constexpr const char* SERVICE = "org.freedesktop.Notifications";
constexpr const char* PATH = "/org/freedesktop/Notifications";
constexpr int CALL_TIMEOUT_MS = 5000;

// GLib would try to launch a bus for a session that has none (and print its own warnings): look first.
bool SessionBusNamed() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && address[0] != '\0') {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    // With no address set, the bus may still have its socket in the runtime folder. The error_code
    // overload makes a failed lookup count as no bus instead of throwing.
    return runtime != nullptr && runtime[0] != '\0' &&
           std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

} // namespace

DesktopNotifications& DesktopNotifications::Instance() {
    static DesktopNotifications notifications;
    return notifications;
}

DesktopNotifications::DesktopNotifications() = default;

DesktopNotifications::~DesktopNotifications() {
    if (_bus != nullptr) {
        g_object_unref(_bus);
    }
}

bool DesktopNotifications::HasBus() {
    return Bus() != nullptr;
}

GDBusConnection* DesktopNotifications::Bus() {
    const std::lock_guard lock(_mutex);
    if (!_bBusAsked) {
        // Set before the attempt, so a failure is remembered too and later calls return null at
        // once.
        _bBusAsked = true;
        GError* error = nullptr;
        _bus = SessionBusNamed() ? g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error) : nullptr;
        if (_bus == nullptr) {
            eng::Log::Info(NOTIFICATIONS_LOG, std::string("no session bus: notifications are not shown (") +
                                                  (error != nullptr ? error->message : "none named") + ")");
        }
        if (error != nullptr) {
            g_error_free(error);
        }
    }
    return _bus;
}

void DesktopNotifications::Send(int nId_, Notice notice_, float nSeconds_) {
    // Also makes sure the bus was asked for before Deliver reads _bus directly.
    if (!HasBus()) {
        return;
    }
    std::uint64_t nTicket = 0;
    {
        const std::lock_guard lock(_mutex);
        // Reusing an id overwrites its ticket. Sending id 7 twice gives tickets 1 and 2: the first
        // delivery finds 2 in the map and drops out, the second one shows.
        nTicket = _nNextTicket++;
        _dicTicket[nId_] = nTicket;
    }
    _thread.Post(nSeconds_,
                 [this, nId_, nTicket, notice = std::move(notice_)] { Deliver(nId_, nTicket, notice); });
}

void DesktopNotifications::Deliver(int nId_, std::uint64_t nTicket_, const Notice& notice_) {
    GDBusConnection* bus = nullptr;
    std::uint32_t nReplaces = 0;
    {
        const std::lock_guard lock(_mutex);
        const auto ticket = _dicTicket.find(nId_);
        if (ticket == _dicTicket.end() || ticket->second != nTicket_) {
            return; // cancelled or sent again since
        }
        _dicTicket.erase(ticket);
        const auto shown = _dicShown.find(nId_);
        // Zero asks the service for a new notification; the number of one shown before for this id
        // makes the new text take its place.
        nReplaces = shown != _dicShown.end() ? shown->second : 0;
        bus = _bus;
    }
    const gchar* noActions[] = {nullptr};
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    GError* error = nullptr;
    // g_variant_new consumes the builder and the call takes over the floating parameters, so
    // neither is freed here. The final -1 leaves the display time to the desktop.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, SERVICE, PATH, SERVICE, "Notify",
        g_variant_new("(susss^asa{sv}i)", "Glintra", nReplaces, "", notice_.strTitle.c_str(),
                      notice_.strText.c_str(), noActions, &hints, -1),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, CALL_TIMEOUT_MS, nullptr, &error);
    if (reply == nullptr) {
        eng::Log::Warning(NOTIFICATIONS_LOG,
                          std::string("the notification was not shown: ") + error->message);
        g_error_free(error);
        return;
    }
    std::uint32_t nShown = 0;
    g_variant_get(reply, "(u)", &nShown);
    g_variant_unref(reply);
    const std::lock_guard lock(_mutex);
    _dicShown[nId_] = nShown;
}

void DesktopNotifications::Cancel(int nId_) {
    std::uint32_t nShown = 0;
    GDBusConnection* bus = nullptr;
    {
        const std::lock_guard lock(_mutex);
        _dicTicket.erase(nId_);
        const auto shown = _dicShown.find(nId_);
        if (shown == _dicShown.end()) {
            return;
        }
        nShown = shown->second;
        // Forgotten before the call, so a second Cancel finds nothing to close and a later Send
        // asks for a new notification.
        _dicShown.erase(shown);
        bus = _bus;
    }
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(bus, SERVICE, PATH, SERVICE, "CloseNotification",
                                                  g_variant_new("(u)", nShown), nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, CALL_TIMEOUT_MS, nullptr, &error);
    if (reply == nullptr) {
        eng::Log::Warning(NOTIFICATIONS_LOG,
                          std::string("the notification was not closed: ") + error->message);
        g_error_free(error);
        return;
    }
    g_variant_unref(reply);
}

} // namespace platform
