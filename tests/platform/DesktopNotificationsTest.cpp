/*
 * Checks desktop notifications against a real D-Bus session bus that belongs to the test. One
 * helper starts a dbus-daemon and publishes its address in the environment; another plays the
 * desktop's notification service on a thread of its own and records the calls it receives. The
 * tests send and cancel through the class under test, then read the record to see what reached the
 * bus. The bus must be up before the service connects, and the service before the first
 * notification is sent. A further test takes the bus away and counts log lines.
 */
#include "platform/DesktopNotifications.h"

#include "engine/core/Log.h"
#include "engine/storage/TempFolder.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using platform::DesktopNotifications;

constexpr const char* MODULE = "platform.DesktopNotifications";

/// A session bus of the test's own (dbus-daemon), named in DBUS_SESSION_BUS_ADDRESS while it lives.
class PrivateBus {
public:
    // Starts the daemon and reads the address it prints. If the pipe, the fork or the program
    // fails, the address stays empty, which the test takes as its cue to skip.
    PrivateBus() {
        int output[2];
        if (pipe(output) != 0) {
            return;
        }
        _pid = fork();
        if (_pid == 0) {
            // Ties the daemon to the test process: it gets SIGTERM even if the test dies without
            // reaching the destructor.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1", nullptr);
            // Reached only if the program could not be started. _exit leaves without running the
            // exit handlers inherited from the test process.
            _exit(127);
        }
        // The parent has to give up its write end, or a daemon that fails to start would not show
        // as end of file on the read end.
        close(output[1]);
        char c = 0;
        pollfd wait{output[0], POLLIN, 0};
        // Reads up to the newline that ends the address, one byte at a time, and waits at most ten
        // seconds for each.
        while (poll(&wait, 1, 10'000) > 0 && read(output[0], &c, 1) == 1 && c != '\n') {
            _address += c;
        }
        close(output[0]);
        setenv("DBUS_SESSION_BUS_ADDRESS", _address.c_str(), 1);
    }
    ~PrivateBus() {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            // Reaps the child, so no zombie process is left behind.
            waitpid(_pid, nullptr, 0);
        }
    }
    [[nodiscard]] const std::string& Address() const { return _address; }

private:
    pid_t _pid = -1;
    std::string _address;
};

/// The desktop's side: owns org.freedesktop.Notifications on the bus and records each call.
class NotificationDesktop {
public:
    struct Call {
        std::string strMethod;
        std::string strSummary;
        std::uint32_t nId = 0; // the id Notify answered with, or the one CloseNotification was given
        std::uint32_t nReplaces = 0;
    };

    // Returns once the service thread has its answer about the name or after about 5 seconds (500
    // waits of 10 ms); owned() tells which.
    explicit NotificationDesktop(const std::string& strAddress_) {
        _thread = std::thread([this, strAddress_] { Run(strAddress_); });
        for (int i = 0; i < 500 && !_bOwned; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~NotificationDesktop() {
        // The loop exists only if the connection was made. Quitting is handed to the loop's own
        // context, and the join below must finish before the members the thread uses are
        // destroyed.
        if (_loop != nullptr) {
            g_main_context_invoke(
                _context,
                [](gpointer loop_) {
                    g_main_loop_quit(static_cast<GMainLoop*>(loop_));
                    return G_SOURCE_REMOVE;
                },
                _loop);
        }
        _thread.join();
    }
    [[nodiscard]] bool owned() const { return _bOwned; }
    // Hands out a copy under the lock, as calls arrive on the service thread while a test reads
    // them.
    [[nodiscard]] std::vector<Call> calls() {
        const std::lock_guard lock(_mutex);
        return _listCall;
    }

private:
    static constexpr const char* XML =
        "<node><interface name='org.freedesktop.Notifications'>"
        "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
        "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
        "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
        "<arg type='u' direction='out'/></method>"
        "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
        "</interface></node>";

    static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method_,
                       GVariant* parameters_, GDBusMethodInvocation* invocation_, gpointer self_) {
        auto* self = static_cast<NotificationDesktop*>(self_);
        Call call;
        call.strMethod = method_;
        if (call.strMethod == "Notify") {
            const gchar* summary = nullptr;
            // Positions follow the signature declared in XML: argument 1 is the id to replace and
            // argument 3 the summary. "&s" only borrows the text from the parameters, so it is
            // copied into the record.
            g_variant_get_child(parameters_, 1, "u", &call.nReplaces);
            g_variant_get_child(parameters_, 3, "&s", &summary);
            call.strSummary = summary;
            // A replacement keeps its id, and 0 asks for a new one, counted from 1. Only the
            // service thread touches the counter, so it needs no lock.
            call.nId = call.nReplaces != 0 ? call.nReplaces : ++self->_nLastId;
            g_dbus_method_invocation_return_value(invocation_, g_variant_new("(u)", call.nId));
        } else {
            // CloseNotification is the only other method declared; it carries one id and is
            // answered with an empty reply.
            g_variant_get(parameters_, "(u)", &call.nId);
            g_dbus_method_invocation_return_value(invocation_, nullptr);
        }
        const std::lock_guard lock(self->_mutex);
        self->_listCall.push_back(call);
    }

    void Run(const std::string& strAddress_) {
        _context = g_main_context_new();
        // Made the thread's default before connecting and registering, so that OnCall is
        // dispatched by the loop below, on this thread.
        g_main_context_push_thread_default(_context);
        GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
            strAddress_.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        if (bus != nullptr) {
            GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(XML, nullptr);
            static const GDBusInterfaceVTable vtable{&NotificationDesktop::OnCall, nullptr, nullptr, {}};
            g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", node->interfaces[0],
                                              &vtable, this, nullptr, nullptr);
            // The object is registered before the name is requested, so a client that finds the
            // name also finds the object behind it.
            GVariant* reply = g_dbus_connection_call_sync(
                bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                g_variant_new("(su)", "org.freedesktop.Notifications", 0u), G_VARIANT_TYPE("(u)"),
                G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
            _bOwned = reply != nullptr;
            if (reply != nullptr) {
                g_variant_unref(reply);
            }
            _loop = g_main_loop_new(_context, FALSE);
            g_main_loop_run(_loop);
            g_main_loop_unref(_loop);
            g_dbus_node_info_unref(node);
            g_object_unref(bus);
        }
        g_main_context_pop_thread_default(_context);
        g_main_context_unref(_context);
    }

    GMainContext* _context = nullptr;
    GMainLoop* _loop = nullptr;
    // Written by the service thread while the constructor polls it.
    std::atomic<bool> _bOwned{false};
    std::uint32_t _nLastId = 0;
    std::mutex _mutex;
    std::vector<Call> _listCall;
    std::thread _thread;
};

// Polls for about 3 seconds of real time (300 waits of 10 ms) and asks once more at the end, so a
// change during the last wait still counts.
template <typename Fn> bool WaitFor(Fn&& condition_) {
    for (int i = 0; i < 300 && !condition_(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition_();
}

TEST(DesktopNotifications, WithoutASessionBusItLogsOnceAndSendsNothing) {
    eng::test::TempFolder runtime;
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // An empty runtime folder rules out the usual fallback, a bus socket in XDG_RUNTIME_DIR, which
    // could otherwise reach the desktop of the machine running the test.
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    int nLines = 0;
    const eng::Log::Sink previous =
        eng::Log::SetSink([&nLines](eng::LogLevel, std::string_view module_, std::string_view) {
            // Adds 1 for a line of this module and 0 for others, so unrelated logging does not
            // disturb the count.
            nLines += module_ == MODULE;
        });
    {
        // The inner scope destroys the object while the sink still counts, so a line logged during
        // its destruction would be included.
        DesktopNotifications notifications;
        EXPECT_FALSE(notifications.HasBus());
        notifications.Send(1, {"Hearts", "Full again"}, 0.0f);
        notifications.Send(2, {"Bonus", "Ready"}, 0.0f);
        notifications.Cancel(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The sink refers to a local variable and must be replaced before the test returns.
    eng::Log::SetSink(previous);
    EXPECT_EQ(nLines, 1);
}

TEST(DesktopNotifications, SendsAfterItsDelayAndCancelsById) {
    PrivateBus bus;
    if (bus.Address().empty()) {
        GTEST_SKIP() << "no dbus-daemon";
    }
    // Declaration order matters: the bus comes first, so it is destroyed last, and the
    // notifications object is built after the address is in the environment.
    NotificationDesktop desktop(bus.Address());
    ASSERT_TRUE(desktop.owned());
    DesktopNotifications notifications;
    ASSERT_TRUE(notifications.HasBus());

    notifications.Send(1, {"Hearts", "Full again"}, 0.3f);
    notifications.Send(2, {"Bonus", "Ready"}, 0.3f);
    notifications.Cancel(2); // still waiting: it never shows
    EXPECT_TRUE(desktop.calls().empty()) << "nothing before the delay";
    ASSERT_TRUE(WaitFor([&] { return !desktop.calls().empty(); }));
    // 400 ms is longer than the 0.3 second delay, so the cancelled second notification would have
    // shown by now if it were still waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    std::vector<NotificationDesktop::Call> calls = desktop.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].strMethod, "Notify");
    EXPECT_EQ(calls[0].strSummary, "Hearts");

    // Sent again, it replaces the one that shows; cancelled, it closes.
    notifications.Send(1, {"Hearts", "Still full"}, 0.0f);
    ASSERT_TRUE(WaitFor([&] { return desktop.calls().size() == 2; }));
    notifications.Cancel(1);
    notifications.Cancel(2); // nothing of it waits or shows
    ASSERT_TRUE(WaitFor([&] { return desktop.calls().size() == 3; }));
    calls = desktop.calls();
    // The service gave the first notification id 1, so the second Notify must name 1 as the one it
    // replaces, and the close must carry 1 as well.
    EXPECT_EQ(calls[1].nReplaces, calls[0].nId);
    EXPECT_EQ(calls[2].strMethod, "CloseNotification");
    EXPECT_EQ(calls[2].nId, calls[0].nId);
    // Leaves time for a stray call from cancelling 2, which has nothing on screen to close; the
    // count has to stay at three.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(desktop.calls().size(), 3u);
}

} // namespace
