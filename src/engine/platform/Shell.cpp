/*
 * Checks an address or folder and hands it to the launcher, by default SpawnDetached, as a program
 * name and its argument. BrowserAddress decides alone which addresses pass, and OpenURL launches
 * only what it returns. SpawnDetached forks twice and uses a close-on-exec pipe to learn whether
 * the program really started, so the caller gets a true answer without waiting for the program to
 * end.
 */
#include "engine/platform/Shell.h"

#include "engine/core/Log.h"
#include "engine/platform/LogText.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace eng {

namespace {

constexpr const char* kShellModule = "eng.Shell";
constexpr std::string_view kStorePrefix = "market://details?";
constexpr std::string_view kStoreWebPage = "https://play.google.com/store/apps/details?";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Despite the name a space counts as well, so an address containing one is refused.
bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0 || c == ' '; });
}

// Runs in a forked child: tells the parent why the program did not start.
void ReportErrno(int fd) {
    // Read errno first, before another call can change it.
    const int code = errno;
    [[maybe_unused]] const ssize_t written = write(fd, &code, sizeof code);
}

// Reads the exec failure the grandchild reports through the pipe; end of file means exec succeeded.
int ReadExecError(int fd) {
    int code = 0;
    ssize_t got = 0;
    do {
        got = read(fd, &code, sizeof code);
    } while (got < 0 && errno == EINTR);
    // Zero doubles as "no error", since a failed exec or fork sets a nonzero errno.
    return got == static_cast<ssize_t>(sizeof code) ? code : 0;
}

} // namespace

Shell::Shell() : Shell(&Shell::SpawnDetached) {}

Shell::Shell(Launcher launcher) : _launcher(std::move(launcher)) {}

std::optional<std::string> Shell::BrowserAddress(std::string_view url) {
    if (HasControlCharacter(url)) {
        return std::nullopt;
    }
    if (StartsWithIgnoringCase(url, "http://") || StartsWithIgnoringCase(url, "https://")) {
        return std::string(url);
    }
    // The size test refuses a bare prefix with no query behind it. Otherwise the part after the
    // prefix, such as "id=PKG", is carried over unchanged to the web page address.
    if (StartsWithIgnoringCase(url, kStorePrefix) && url.size() > kStorePrefix.size()) {
        return std::string(kStoreWebPage) + std::string(url.substr(kStorePrefix.size()));
    }
    return std::nullopt;
}

bool Shell::OpenURL(std::string_view url) {
    const std::optional<std::string> address = BrowserAddress(url);
    if (!address) {
        // Escaped: a line break in the address would fake a log line of its own.
        Log::Error(kShellModule,
                   "refused to open \"" + LogText::Escaped(url) + "\": only http(s) and store addresses");
        return false;
    }
    // Differs only for store addresses, as http(s) ones come back unchanged. Control characters
    // were already refused, so no line break reaches this log line.
    if (*address != url) {
        Log::Info(kShellModule, "store address " + std::string(url) + " opens as " + *address);
    }
    if (!_launcher({"xdg-open", *address})) {
        Log::Error(kShellModule, "cannot start xdg-open for " + *address);
        return false;
    }
    return true;
}

bool Shell::OpenFolder(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
        Log::Error(kShellModule, "refused to open \"" + LogText::Escaped(path) + "\": not a folder");
        return false;
    }
    if (!_launcher({"xdg-open", path})) {
        Log::Error(kShellModule, "cannot start xdg-open for " + LogText::Escaped(path));
        return false;
    }
    return true;
}

bool Shell::SpawnDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return false;
    }
    // Everything the children need is made before fork: after it only async-signal-safe calls.
    std::vector<char*> argv;
    // The pointers refer to the strings in arguments, which must stay alive and unchanged until
    // exec; the cast only meets execvp's signature.
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    int pipeFds[2];
    // O_CLOEXEC is what signals success: a working exec closes the program's write end, and the
    // parent then reads end of file.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        // The middle child exits at once, so the program is adopted by init and never becomes our zombie.
        setsid();
        const pid_t program = fork();
        if (program == 0) {
            execvp(argv[0], argv.data());
            // Reached only when execvp failed. For a program not on the PATH the parent reads
            // ENOENT and returns false.
            ReportErrno(pipeFds[1]);
            // _exit skips the exit handlers and stdio buffers copied from the parent, which exit
            // would run and flush a second time.
            _exit(127);
        }
        if (program < 0) {
            ReportErrno(pipeFds[1]);
        }
        _exit(0);
    }
    // The parent must drop its own write end before reading, or end of file would never come and a
    // successful start would block here.
    close(pipeFds[1]);
    if (child < 0) {
        close(pipeFds[0]);
        return false;
    }
    int status = 0;
    // Reaps the middle child, repeating when a signal interrupts the wait. Waiting before reading
    // cannot deadlock, because the one int that may be written fits in the pipe's buffer.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const int execError = ReadExecError(pipeFds[0]);
    close(pipeFds[0]);
    if (execError != 0) {
        Log::Error(kShellModule, "cannot run " + arguments.front() + ": " + std::strerror(execError));
        return false;
    }
    return true;
}

} // namespace eng
