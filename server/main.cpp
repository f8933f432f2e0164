/*
 * Starts the game server and keeps it running until a stop signal. main blocks the signals, reads
 * the options and hands over to Run, which prepares the data folder, the storage and the service,
 * binds, and then serves on the main thread. A second thread waits for SIGTERM or SIGINT and calls
 * Stop on the service. The exit code is 0 after a normal end or the help text, 2 for a bad command
 * line and 1 for an exception out of Run.
 */
#include "server/GameService.h"
#include "server/PostgresStorage.h"
#include "server/ServerOptions.h"
#include "server/SqliteStorage.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <pthread.h>
#include <thread>

namespace {

std::unique_ptr<server::Storage> OpenStorage(const server::ServerOptions& options_) {
    if (options_.postgres()) {
        return std::make_unique<server::PostgresStorage>(*options_.postgres(), options_.connections());
    }
    return std::make_unique<server::SqliteStorage>(options_.dataFolder() / server::SqliteStorage::FILE_NAME,
                                                   options_.connections());
}

/// SIGTERM and SIGINT are blocked in every thread and taken here, where stopping the service is allowed.
std::thread WatchStopSignals(sigset_t signals_, server::GameService& service_) {
    // The signal set is copied but the service is held by reference, so the service must outlive
    // this thread; Run joins it before the service goes out of scope.
    return std::thread([signals_, &service_] {
        int nSignal = 0;
        sigwait(&signals_, &nSignal);
        const std::string strLine = "glintra-server: stopping (signal " + std::to_string(nSignal) + ")\n";
        std::cerr.write(strLine.data(), static_cast<std::streamsize>(strLine.size()));
        service_.Stop();
    });
}

int Run(const server::ServerOptions& options_) {
    std::filesystem::create_directories(options_.dataFolder());
    // Replaces the folder's permissions with 0700, also when it existed before with wider ones.
    std::filesystem::permissions(options_.dataFolder(), std::filesystem::perms::owner_all);
    std::unique_ptr<server::Storage> storage = OpenStorage(options_);
    server::GameService::Options serviceOptions;
    serviceOptions.strBind = options_.bindAddress();
    serviceOptions.nPort = options_.port();
    serviceOptions.nThreads = options_.threads();
    serviceOptions.keepAlive = std::chrono::seconds(options_.keepAliveSeconds());
    serviceOptions.pLog = &std::cerr;
    server::GameService service(*storage, server::TokenSigner::FromKeyFile(options_.keyFile()),
                                serviceOptions);
    // Binding comes before the watcher starts: an exception thrown past a thread that is still
    // joinable would end the program through std::terminate instead of reaching the handler in
    // main.
    service.Bind();

    // The same two signals that main blocks; sigwait needs them blocked, or their default action
    // could end the process first.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    std::thread watcher = WatchStopSignals(signals, service);
    std::cout << "glintra-server: listening on http://" << options_.bindAddress() << ":" << service.port()
              << " (" << (options_.postgres() ? "PostgreSQL" : "SQLite") << ")" << std::endl;
    service.Serve();
    watcher.join();
    std::cerr << "glintra-server: stopped" << std::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Blocked before any thread exists, so every thread inherits the mask and only the watcher takes them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of killing
    // the process.
    std::signal(SIGPIPE, SIG_IGN);

    const server::ServerOptions options(std::vector<std::string>(argv + 1, argv + argc));
    if (options.wantsHelp()) {
        std::cout << server::ServerOptions::Usage();
        return 0;
    }
    if (!options.problem().empty()) {
        std::cerr << "glintra-server: " << options.problem() << "\n\n" << server::ServerOptions::Usage();
        return 2;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::cerr << "glintra-server: " << e.what() << std::endl;
        return 1;
    }
}
