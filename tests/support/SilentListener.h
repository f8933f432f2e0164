#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace test_support {

/// A service that never answers: a loopback port that is listening, so connections are made, but nothing
/// is ever accepted or read.
class SilentListener {
public:
    SilentListener() {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (_fd < 0 || bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(_fd, 16) != 0 || getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        _address = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    }
    ~SilentListener() {
        if (_fd >= 0) {
            close(_fd);
        }
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    /// "http://127.0.0.1:PORT"; empty when no port could be had.
    [[nodiscard]] const std::string& Address() const { return _address; }

private:
    int _fd = -1;
    std::string _address;
};

} // namespace test_support
