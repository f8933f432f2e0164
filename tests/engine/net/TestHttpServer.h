#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace eng::test {

/// A real HTTP server on 127.0.0.1 for tests: Python's http.server serving `root`, plus a few paths
/// that misbehave on purpose. Started as a child process whose pid is kept; stopped by that pid.
class TestHttpServer {
public:
    /// Starts the server; Port() is 0 when it could not start (no python3).
    TestHttpServer(const std::filesystem::path& root, const std::filesystem::path& scratch) {
        const std::filesystem::path script = scratch / "test_server.py";
        std::ofstream(script) << kScript;
        int output[2];
        if (pipe(output) != 0) {
            return;
        }
        _pid = fork();
        if (_pid == 0) {
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            close(output[1]);
            execlp("python3", "python3", script.c_str(), root.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(output[1]);
        _port = ReadPort(output[0]);
        close(output[0]);
        if (_port != 0 && !WaitUntilAccepting()) {
            _port = 0;
        }
    }
    ~TestHttpServer() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    [[nodiscard]] int Port() const { return _port; }
    [[nodiscard]] std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    // The script prints its port once it listens; a port chosen by the kernel is free by construction.
    static constexpr const char* kScript = R"PY(
import functools, http.server, sys, time

class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        if self.path == '/short':
            self.send_response(200)
            self.send_header('Content-Length', '1000')
            self.end_headers()
            self.wfile.write(b'only ten b')
            self.wfile.flush()
            self.close_connection = True
        elif self.path == '/slow':
            time.sleep(30)
        elif self.path.startswith('/redirect?'):
            self.send_response(302)
            self.send_header('Location', self.path[len('/redirect?'):])
            self.send_header('Content-Length', '0')
            self.end_headers()
        else:
            super().do_GET()

    def log_message(self, *args):
        pass

server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=sys.argv[1]))
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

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

} // namespace eng::test
