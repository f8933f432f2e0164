/*
 * Runs a server program as a child process and lets a test watch it through the files it leaves in
 * its folder. The constructor only starts the process, so WaitUntilListening belongs before the
 * first connection. It reads the child's output file, while Column opens the child's database
 * separately. FreePort supplies a port number that can be passed to the constructor.
 */
#pragma once

#include "engine/storage/SqliteDatabase.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace test_support {

/// The real glintra-server program on a loopback port, over its own SQLite folder; stopped by its pid.
class GameServiceProgram {
public:
    GameServiceProgram(const std::string& strProgram_, const std::filesystem::path& folder_, int nPort_)
        : _folder(folder_) {
        // The folder has to exist before the spawn, whose file actions create `out` and `err` in
        // it.
        std::filesystem::create_directories(folder_);
        std::vector<std::string> listArg{strProgram_, "--data", (folder_ / "data").string(), "--port",
                                         std::to_string(nPort_)};
        std::vector<char*> argv;
        for (std::string& arg : listArg) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (folder_ / "out").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder_ / "err").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            // Keeps the destructor from signalling, since kill with -1 would address every process
            // it may reach, and makes WaitUntilListening return false at once.
            _pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameServiceProgram() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            // Blocks until the child has ended, however long that takes.
            waitpid(_pid, nullptr, 0);
        }
    }
    GameServiceProgram(const GameServiceProgram&) = delete;
    GameServiceProgram& operator=(const GameServiceProgram&) = delete;

    /// Whether it says it listens (waits a few seconds).
    [[nodiscard]] bool WaitUntilListening() const {
        // 500 tries with 10 ms pauses make about five seconds.
        for (int nTry = 0; _pid > 0 && nTry < 500; ++nTry) {
            // Opened afresh each time to read everything written so far; a half-written line is
            // found on a later try.
            std::ifstream in(_folder / "out");
            const std::string strText{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (strText.find("listening on") != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    /// One column of the rows of a table of its database, in the order stored.
    [[nodiscard]] std::vector<std::string> Column(const char* szSql_) const {
        eng::SqliteDatabase database;
        std::vector<std::string> list;
        // A database that cannot be opened gives the same empty list as a query without rows.
        if (database.Open((_folder / "data" / "glintra.db").string()) != 0) {
            return list;
        }
        eng::SqliteStatement statement = database.Prepare(szSql_);
        while (statement && statement.Step() == eng::SqliteStep::Row) {
            list.push_back(statement.ColumnText(0));
        }
        return list;
    }

private:
    std::filesystem::path _folder;
    pid_t _pid = -1;
};

/// A loopback port nothing listens on just now.
inline int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLength = sizeof address;
    // The port is still zero here, so the kernel picks one and getsockname reads it back.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &nLength);
    close(fd);
    // The port is stored in network byte order: 8080 is 0x1F90, which a little-endian machine
    // would read as 0x901F, or 36895, without ntohs.
    return ntohs(address.sin_port);
}

} // namespace test_support
