#pragma once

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
    GameServer(const std::filesystem::path& data_, bool bPostgres_ = false) {
        std::vector<std::string> words{
            GLINTRA_SERVER_PROGRAM, "--data", data_.string(), "--port", "0", "--threads", "8"};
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

    pid_t _pid = -1;
    std::string _address;
};

} // namespace test_support
