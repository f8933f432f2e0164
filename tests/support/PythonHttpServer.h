#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test_support {

/// A real HTTP server on 127.0.0.1 for tests: a Python script (written to `scratch`) that listens on a
/// port the kernel picks and prints it. Started as a child process whose pid is kept and stopped by that
/// pid. The script gets `arguments` after its own name.
class PythonHttpServer {
public:
    /// Starts the server; Port() is 0 when it could not start (no python3).
    PythonHttpServer(const std::filesystem::path& scratch, const std::string& scriptText,
                     const std::vector<std::string>& arguments) {
        const std::filesystem::path script = scratch / "test_http_server.py";
        std::ofstream(script) << scriptText;
        int output[2];
        if (pipe(output) != 0) {
            return;
        }
        std::vector<std::string> words{"python3", script.string()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        _pid = fork();
        if (_pid == 0) {
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            close(output[1]);
            execvp("python3", argv.data());
            _exit(127);
        }
        close(output[1]);
        _port = ReadPort(output[0]);
        close(output[0]);
        if (_port != 0 && !WaitUntilAccepting()) {
            _port = 0;
        }
    }
    ~PythonHttpServer() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    PythonHttpServer(const PythonHttpServer&) = delete;
    PythonHttpServer& operator=(const PythonHttpServer&) = delete;

    [[nodiscard]] int Port() const { return _port; }

private:
    static int ReadPort(int fd) {
        std::string line;
        char c = 0;
        pollfd wait{fd, POLLIN, 0};
        while (poll(&wait, 1, 20'000) > 0 && read(fd, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line.empty() ? 0 : std::stoi(line);
    }

    [[nodiscard]] bool WaitUntilAccepting() const {
        for (int attempt = 0; attempt < 200; ++attempt) {
            const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(_port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool connected =
                connect(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            close(socketFd);
            if (connected) {
                return true;
            }
            usleep(50'000);
        }
        return false;
    }

    pid_t _pid = -1;
    int _port = 0;
};

} // namespace test_support
