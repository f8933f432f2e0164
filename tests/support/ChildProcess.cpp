/*
 * Starts programs with posix_spawnp and collects their exit status by polling waitpid without
 * blocking. `_status` ties the methods together: Wait fills it when the child is reaped, and
 * Signal and the destructor check it first, because the system may give a reaped pid to another
 * process. Two helpers return a shell command's output and a file's text as strings.
 */
#include "support/ChildProcess.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace apptest {

namespace {
// An entry of `extra` wins over the inherited one of the same name: with LANG=C and HOME=/a
// inherited, LANG=de gives HOME=/a, LANG=de.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable(*entry);
        const std::string name = variable.substr(0, variable.find('='));
        bool replaced = false;
        for (const std::string& added : extra) {
            replaced = replaced || added.substr(0, added.find('=')) == name;
        }
        if (!replaced) {
            merged.push_back(variable);
        }
    }
    merged.insert(merged.end(), extra.begin(), extra.end());
    return merged;
}

// The pointers reach into `texts`, which must stay alive and unchanged while they are used.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}
} // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const Options& options, std::string& error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!options.outputPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.outputPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Must follow the open, so that standard error shares the file and its write position with
        // standard output.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    if (options.passFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, options.passFd, 3);
    }
    std::vector<std::string> arguments = options.arguments;
    std::vector<std::string> environment = MergedEnvironment(options.environment);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    pid_t pid = 0;
    // The error number is the return value, not errno, hence strerror(result) below.
    const int result = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        error = std::string("cannot start ") + argv[0] + ": " + std::strerror(result);
        return nullptr;
    }
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid));
}

ChildProcess::~ChildProcess() {
    if (_status) {
        return;
    }
    ::kill(_pid, SIGTERM);
    // Five seconds to end by itself, then SIGKILL; the Wait after that reaps it.
    if (!Wait(std::chrono::seconds(5))) {
        ::kill(_pid, SIGKILL);
        (void)Wait(std::chrono::seconds(5));
    }
}

void ChildProcess::Signal(int signal) {
    if (!_status) {
        ::kill(_pid, signal);
    }
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // waitpid comes before the deadline check, so a zero timeout still polls once.
    while (!_status) {
        int raw = 0;
        const pid_t done = ::waitpid(_pid, &raw, WNOHANG);
        if (done == _pid) {
            // Exit code 3 gives 3; death by SIGKILL (9) gives 128 + 9 = 137.
            _status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        } else if (std::chrono::steady_clock::now() >= deadline) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    return _status;
}

std::string RunCommand(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        // Lines over 255 characters arrive in pieces and are joined here.
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            output += buffer;
        }
        ::pclose(pipe);
    }
    return output;
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace apptest
