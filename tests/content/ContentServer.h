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

namespace content_test {

/// A content server for tests: Python's http.server over a folder on 127.0.0.1 (a port the kernel picks),
/// started as a child process and stopped by its pid. A path can be told to misbehave: its body is cut
/// short, or the server never answers it.
class ContentServer {
public:
    enum class Fault { CutShort, NeverAnswer };

    /// Serves `root`; Port() is 0 when python3 could not start. `scratch` keeps the script and faults.
    ContentServer(const std::filesystem::path& root, const std::filesystem::path& scratch)
        : _faults(scratch / "faults.txt") {
        const std::filesystem::path script = scratch / "content_server.py";
        std::ofstream(script) << kScript;
        std::ofstream(_faults).flush();
        int output[2];
        if (pipe(output) != 0) {
            return;
        }
        _pid = fork();
        if (_pid == 0) {
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            close(output[1]);
            execlp("python3", "python3", script.c_str(), root.c_str(), _faults.c_str(),
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(output[1]);
        _port = ReadPort(output[0]);
        close(output[0]);
        if (_port != 0 && !WaitUntilAccepting()) {
            _port = 0;
        }
    }
    ~ContentServer() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    [[nodiscard]] int Port() const { return _port; }
    /// The base address (ends with "/").
    [[nodiscard]] std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    /// Makes requests for a path ("/AssetBundles/…/level") misbehave from now on.
    void SetFault(const std::string& path, Fault fault) {
        std::ofstream(_faults, std::ios::app)
            << path << " " << (fault == Fault::CutShort ? "cut" : "hang") << "\n";
    }

private:
    static constexpr const char* kScript = R"PY(
import functools, http.server, os, sys, time

def faults():
    with open(sys.argv[2]) as f:
        return dict(line.split() for line in f if line.strip())

class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        fault = faults().get(self.path)
        if fault == 'hang':
            time.sleep(60)
        elif fault == 'cut':
            path = self.translate_path(self.path)
            body = open(path, 'rb').read()
            self.send_response(200)
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body[:len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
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

    std::filesystem::path _faults;
    pid_t _pid = -1;
    int _port = 0;
};

} // namespace content_test
