#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace apptest {

/// A program started by a test; killed and reaped when the object goes if it has not ended.
class ChildProcess {
public:
    struct Options {
        std::vector<std::string> arguments;   // the program first; looked up in PATH
        std::vector<std::string> environment; // "NAME=value" added to (or replacing in) this process's
        std::string outputPath;               // standard output and error go here; empty = inherited
        int passFd = -1;                      // handed to the child as descriptor 3
    };

    /// Null (with the reason in `error`) when the program cannot start.
    [[nodiscard]] static std::unique_ptr<ChildProcess> Start(const Options& options, std::string& error);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Sends a signal (SIGTERM, SIGINT…) while it runs.
    void Signal(int signal);
    /// The exit status once it ended within the time (128 + signal when killed); empty while it runs.
    [[nodiscard]] std::optional<int> Wait(std::chrono::milliseconds timeout);

private:
    explicit ChildProcess(pid_t pid) : _pid(pid) {}
    pid_t _pid;
    std::optional<int> _status;
};

/// Runs a shell command and returns its standard output.
[[nodiscard]] std::string RunCommand(const std::string& command);
/// The whole text of a file (empty when missing).
[[nodiscard]] std::string ReadText(const std::string& path);

} // namespace apptest
