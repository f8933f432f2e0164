#pragma once

#include "engine/storage/SqliteDatabase.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

/// A real glintra-server for a test: started on a free loopback port with its data in `data`, on SQLite,
/// or on the PostgreSQL cluster named by GLINTRA_TEST_POSTGRES when `bPostgres_` is set. Stopped by its
/// pid (SIGTERM) when the object goes, or earlier with Stop() to play a service that is down.
class GameServer {
public:
    /// `nPort_` 0 lets the system choose the port.
    explicit GameServer(const std::filesystem::path& data_, bool bPostgres_ = false, int nPort_ = 0)
        : _data(data_) {
        std::vector<std::string> words{GLINTRA_SERVER_PROGRAM, "--data", data_.string(), "--port",
                                       std::to_string(nPort_), "--threads", "8",
                                       // a stop waits for idle connections that long
                                       "--keep-alive", "1"};
        if (bPostgres_) {
            words.insert(words.end(), {"--postgres", PostgresConnection()});
        }
        int output[2];
        if (pipe(output) != 0) {
            return;
        }
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        _pid = fork();
        if (_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM); // a test that crashes takes its server with it
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            close(output[1]);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(output[1]);
        _address = ReadAddress(output[0]);
        close(output[0]);
    }
    ~GameServer() { Stop(); }
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    /// "http://127.0.0.1:PORT"; empty when it did not start.
    [[nodiscard]] const std::string& Address() const { return _address; }
    void Stop() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
            _pid = -1;
        }
    }

    /// One column of the rows a query of its SQLite database gives, in order.
    [[nodiscard]] std::vector<std::string> Column(const char* szSql_) const {
        eng::SqliteDatabase database;
        std::vector<std::string> list;
        if (database.Open((_data / "glintra.db").string()) != 0) {
            return list;
        }
        eng::SqliteStatement statement = database.Prepare(szSql_);
        while (statement && statement.Step() == eng::SqliteStep::Row) {
            list.push_back(statement.ColumnText(0));
        }
        return list;
    }

    /// The cluster's connection text; empty when none is named.
    [[nodiscard]] static std::string PostgresConnection() {
        const char* conninfo = std::getenv("GLINTRA_TEST_POSTGRES");
        return conninfo != nullptr ? conninfo : "";
    }

private:
    // The first line: "glintra-server: listening on http://127.0.0.1:PORT (SQLite)".
    static std::string ReadAddress(int fd_) {
        std::string line;
        char c = 0;
        pollfd wait{fd_, POLLIN, 0};
        while (poll(&wait, 1, 20'000) > 0 && read(fd_, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        const std::size_t start = line.find("http://");
        if (start == std::string::npos) {
            return {};
        }
        return line.substr(start, line.find(' ', start) - start);
    }

    std::filesystem::path _data;
    pid_t _pid = -1;
    std::string _address;
};

/// A loopback port nothing listens on just now.
inline int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLength = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &nLength);
    close(fd);
    return ntohs(address.sin_port);
}

} // namespace test_support
